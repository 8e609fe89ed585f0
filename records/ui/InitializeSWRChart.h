#pragma once
// The band choice: fills both frequency lists (main window, then graph window) and both
// charts of the graph window from the band plan. The graph window registers itself when
// it is created and the main window's records handler adds the main frequency list, so the
// band choice reaches whatever lists exist.

#include <cstdint>

class QComboBox;
class QListWidget;
class VSWRChart;

// Gives a band combo box its 35 band items, in plan order.
void FillBandItems(QComboBox *box);

// Band numbers 1..35 fill the lists and rows; every call, also with another number, sets
// the graph window's typed SWR back to "1.1".
void SelectBand(int16_t BandNumber);

void FillFrequencyList(double BaseMHz, double StartOffsetMHz, int16_t PointCount, double StepMHz,
                       double InitialSWR);

// Where the band choice writes; either may be null.
void setBandChoiceTargets(VSWRChart *graph, QListWidget *mainFrequencyList);
VSWRChart *bandChoiceGraph();
QListWidget *bandChoiceMainList();
