#pragma once
// Earlier readings laid over the graph: each one a thin line of its own muted colour, named
// by its date in the legend, its points placed on the rows of the frequencies they were
// taken at.

#include "records/ChartModel.h"

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

namespace records {

struct ChartOverlay
{
    QString name;
    QColor colour;
    // x is the row index from 0, y the SWR; in row order.
    std::vector<QPointF> points;
};

// One frequency's reading, as a logbook session holds it.
struct FrequencyReading
{
    double mhz = 0.0;
    double swr = 0.0;
};

// The readings on the rows whose label is their frequency (to the kHz, as the band lists
// write them), in row order; a reading of a frequency the rows do not list is left out, and
// of several readings of one frequency (in the order taken) the last one counts.
std::vector<QPointF> overlayPoints(const std::vector<ChartRow> &rows,
                                   const std::vector<FrequencyReading> &readings);

// The colour of the n-th overlay: muted, told apart from each other and from the graph's
// own navy line and severity colours; the palette repeats after its last colour.
QColor overlayColour(std::size_t n);

} // namespace records
