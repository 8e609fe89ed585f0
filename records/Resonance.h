#pragma once
// Where an antenna is best matched, from the graph's readings: the lowest SWR, and the span
// of frequencies around it where the SWR stays at or below a limit (2:1, 1.5:1).
//
// Only rows that hold an entered value count; the value a band choice fills every row with
// is no reading. A span is the run of neighbouring readings around the lowest one that stay
// within the limit; its edges are interpolated linearly between the last reading inside
// and the first one outside, as an analyser reports bandwidth. Where the run reaches the
// first or last reading, that reading is the edge and the span is open on that side: the
// antenna may well be matched further out, where nobody measured.

#include "records/ChartModel.h"

#include <QLocale>
#include <QString>
#include <optional>
#include <vector>

namespace records {

// One reading of the chart: its frequency, its SWR and its place on the chart's category
// axis (the row index from 0; an interpolated edge falls between rows).
struct SwrReading
{
    double mhz = 0.0;
    double swr = 0.0;
    double position = 0.0;
};

// The entered rows whose label is a frequency, in row order. Labels are the band list's
// frequency texts in the locale they were written with.
std::vector<SwrReading> enteredReadings(const std::vector<ChartRow> &rows,
                                        const QLocale &locale = QLocale());

struct SwrSpan
{
    SwrReading low; // swr is the limit where interpolated
    SwrReading high;
    bool openLow = false;
    bool openHigh = false;
    double widthKHz() const { return (high.mhz - low.mhz) * 1000.0; }
};

struct ResonanceFinding
{
    std::size_t readingCount = 0;
    // The first of the lowest readings (the lowest frequency when several share it).
    std::optional<SwrReading> lowest;
    // Empty when the lowest reading is above the limit, or it is the only reading.
    std::optional<SwrSpan> within2;
    std::optional<SwrSpan> within1_5;
};

// Readings in row order (as enteredReadings gives them).
ResonanceFinding findResonance(const std::vector<SwrReading> &readings);

// The span around readings[at] within the limit, or nothing when readings[at] is above it.
std::optional<SwrSpan> spanWithin(const std::vector<SwrReading> &readings, std::size_t at,
                                  double limit);

// The line under the chart, e.g.
// "Lowest SWR 1.12 at 7.160 MHz · 2:1 bandwidth 7.100–7.240 MHz (140 kHz)".
QString resonanceLine(const ResonanceFinding &finding, const QLocale &locale = QLocale());

} // namespace records
