#pragma once
// The program's windows, built and wired in this one place; main() and the tests start
// the program through it. The main window (MeterPanel) hands its antenna, band, frequency
// and Add Entry controls to the records handler (SwrRecords), which writes into the graph
// window (VSWRChart, hidden until View Graph). A band chosen in either window fills both
// frequency lists and both charts, so the graph window is given the main window's
// frequency list here, as the records handler is given the graph window.

#include <memory>

class MeterPanel;

// The main window with its graph window and records handler, not yet loaded: Form_Load
// loads the graph window and shows the panel.
std::unique_ptr<MeterPanel> makeMeterPanel();
