#pragma once
// The band choice: fills both frequency lists (main window, then graph window) and both
// charts of the graph window from the band plan. Every call names the windows it writes
// to, so a band chosen in one set of windows never reaches another; the program's windows
// are wired to each other in app/ProgramWindows.

#include <cstdint>

class QComboBox;
class QListWidget;
class VSWRChart;

// Where a band choice writes; either may be null.
struct BandChoiceTargets
{
    VSWRChart *graph = nullptr;
    QListWidget *mainFrequencyList = nullptr;
};

// Gives a band combo box its 35 band items, in plan order.
void FillBandItems(QComboBox *box);

// Band numbers 1..35 fill the lists and rows; every call, also with another number, sets
// the graph window's typed SWR back to "1.1".
void SelectBand(int16_t BandNumber, const BandChoiceTargets &targets);

void FillFrequencyList(const BandChoiceTargets &targets, double BaseMHz, double StartOffsetMHz,
                       int16_t PointCount, double StepMHz, double InitialSWR);
