/*
 * Lays logbook readings onto chart rows and picks a colour for each overlay. overlayPoints matches
 * each reading to a row by frequency and returns points only for rows that received one.
 */
#include "records/ChartOverlay.h"

#include <array>
#include <cmath>
#include <optional>

namespace records {

std::vector<QPointF> overlayPoints(const std::vector<ChartRow> &rows,
                                   const std::vector<FrequencyReading> &readings)
{
    // One slot per row; a later reading for the same row overwrites an earlier one, so the last
    // one taken counts.
    std::vector<std::optional<double>> rowSwr(rows.size());
    for (const FrequencyReading &reading : readings)
        if (std::isfinite(reading.swr))
            if (const auto row = rowOfFrequency(rows, reading.mhz))
                rowSwr[*row] = reading.swr;
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < rowSwr.size(); ++i)
        if (rowSwr[i])
            points.emplace_back(static_cast<double>(i), *rowSwr[i]);
    return points;
}

QColor overlayColour(std::size_t n)
{
    static const std::array<QColor, 6> palette{
        QColor(150, 110, 160), // heather
        QColor(110, 140, 110), // sage
        QColor(170, 130, 90),  // clay
        QColor(100, 140, 160), // slate blue
        QColor(160, 120, 120), // dusty rose
        QColor(130, 130, 90),  // olive
    };
    // The modulo wraps n, so the seventh overlay (n = 6) reuses the first colour.
    return palette[n % palette.size()];
}

} // namespace records
