#pragma once
// The wattmeter's SWR severity table: where a reading stops being good and where it becomes
// poor, the colour the meter shows each band of readings in, and how the graph draws the
// band. The meter's reading, the graph's bands and points and the graph's legend all take
// it from here, so the two windows cannot disagree about a reading.

#include <QString>
#include <array>
#include <cstdint>
#include <limits>

namespace platform {

enum class SwrSeverity { Good, Fair, Poor };

struct SwrSeverityRow
{
    SwrSeverity severity;
    // The lowest SWR of the band; each band ends where the next one begins.
    double from;
    // Colours written 0x00BBGGRR. The meter's reading is drawn in `meter`; the graph fills
    // the band with the light tint `graphBand` and draws its points in `graphPoint`, so the
    // line stays the strongest thing on the graph and the bands survive a grey-scale printer.
    uint32_t meter;
    uint32_t graphBand;
    uint32_t graphPoint;
};

inline constexpr std::array<SwrSeverityRow, 3> SwrSeverityTable{{
    // cyan
    {SwrSeverity::Good, -std::numeric_limits<double>::infinity(), 0x00FFFF00, 0x00EEF4D6,
     0x00808000},
    // orange
    {SwrSeverity::Fair, 2.5, 0x000080FF, 0x00C4E5FF, 0x000070E0},
    // red
    {SwrSeverity::Poor, 3.0, 0x000000FF, 0x00D0D0FF, 0x000000C8},
}};

constexpr const SwrSeverityRow &swrSeverityRow(SwrSeverity severity)
{
    return SwrSeverityTable[static_cast<std::size_t>(severity)];
}

// The band an SWR falls in, chosen on the value as it is (not as shown rounded). A value
// that is not a number counts as poor.
constexpr SwrSeverity swrSeverity(double swr)
{
    for (std::size_t i = 0; i + 1 < SwrSeverityTable.size(); ++i)
        if (swr < SwrSeverityTable[i + 1].from)
            return SwrSeverityTable[i].severity;
    return SwrSeverityTable.back().severity;
}

// The band's name in the graph's legend, from its limits: "SWR below 2.5", "2.5 to 3",
// "3 and above".
QString swrSeverityName(SwrSeverity severity);
// The band in words, as a screen reader says it after a reading: "below 2.5", "2.5 to 3",
// "3 and above".
QString swrSeverityWords(SwrSeverity severity);

} // namespace platform
