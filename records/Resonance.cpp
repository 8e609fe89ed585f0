/*
 * Finds where an antenna is best matched from the chart's rows. enteredReadings turns entered rows
 * with a frequency label into readings, using the row index as the position. findResonance takes
 * the first lowest SWR and asks spanWithin for its 2:1 and 1.5:1 spans; spanWithin interpolates
 * each closed edge through crossing. resonanceLine turns the finding into the summary under the
 * chart.
 */
#include "records/Resonance.h"

#include "platform/Numbers.h"

#include <cmath>

namespace records {

std::vector<SwrReading> enteredReadings(const std::vector<ChartRow> &rows, const QLocale &locale)
{
    std::vector<SwrReading> readings;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const ChartRow &row = rows[i];
        // A NaN or infinite value is dropped along with rows that were not entered, so every later
        // comparison is on finite numbers.
        if (!row.entered || !std::isfinite(row.value))
            continue;
        const auto mhz = rowFrequencyMhz(row, locale);
        if (!mhz)
            continue;
        // The position is the row index, not the reading's index, so skipped rows leave gaps on
        // the category axis.
        readings.push_back({*mhz, row.value, static_cast<double>(i)});
    }
    return readings;
}

namespace {

// Where the line from inside to outside crosses the limit.
SwrReading crossing(const SwrReading &inside, const SwrReading &outside, double limit)
{
    // t is the fraction of the way from inside to outside. Example: SWR 1.8 inside, 2.6 outside
    // and a limit of 2.0 give t = 0.25, so the frequency and the position move the same quarter.
    const double t = (limit - inside.swr) / (outside.swr - inside.swr);
    return {inside.mhz + t * (outside.mhz - inside.mhz), limit,
            inside.position + t * (outside.position - inside.position)};
}

} // namespace

std::optional<SwrSpan> spanWithin(const std::vector<SwrReading> &readings, std::size_t at,
                                  double limit)
{
    // A NaN SWR fails the <= test, so it counts as above the limit and gives no span.
    if (at >= readings.size() || !(readings[at].swr <= limit))
        return std::nullopt;
    SwrSpan span;
    std::size_t first = at;
    // The run grows outward one neighbour at a time and stops at the first reading above the limit
    // on each side.
    while (first > 0 && readings[first - 1].swr <= limit)
        --first;
    std::size_t last = at;
    while (last + 1 < readings.size() && readings[last + 1].swr <= limit)
        ++last;
    // A run that reaches the first reading has no outside neighbour to interpolate with, so that
    // reading itself is the edge.
    span.openLow = first == 0;
    span.low =
        span.openLow ? readings[first] : crossing(readings[first], readings[first - 1], limit);
    span.openHigh = last + 1 == readings.size();
    span.high =
        span.openHigh ? readings[last] : crossing(readings[last], readings[last + 1], limit);
    return span;
}

ResonanceFinding findResonance(const std::vector<SwrReading> &readings)
{
    ResonanceFinding finding;
    finding.readingCount = readings.size();
    std::size_t best = 0;
    // The strict < keeps the first of several equal lowest readings. With no readings the loop
    // never runs, and best is not used.
    for (std::size_t i = 1; i < readings.size(); ++i)
        if (readings[i].swr < readings[best].swr)
            best = i;
    if (readings.empty())
        return finding;
    finding.lowest = readings[best];
    // A single reading gives no span, so both spans stay empty.
    if (readings.size() < 2)
        return finding;
    finding.within2 = spanWithin(readings, best, 2.0);
    finding.within1_5 = spanWithin(readings, best, 1.5);
    return finding;
}

QString resonanceLine(const ResonanceFinding &finding, const QLocale &locale)
{
    if (!finding.lowest)
        return QStringLiteral("No readings yet: add SWR readings to find the resonance");
    const auto mhz = [&locale](double value) {
        return platform::formatPattern(value, 3, true, locale);
    };
    QString line = QStringLiteral("Lowest SWR %1 at %2 MHz · ")
                       .arg(platform::formatPattern(finding.lowest->swr, 2, true, locale),
                            mhz(finding.lowest->mhz));
    // A single reading within 2:1 asks for more readings. A single reading above 2:1 falls through
    // to the text for no reading at 2:1, because within2 is empty.
    if (finding.readingCount < 2 && finding.lowest->swr <= 2.0)
        return line + QStringLiteral("one reading: add more for the 2:1 bandwidth");
    if (!finding.within2)
        return line + QStringLiteral("no reading at or below 2:1");
    const SwrSpan &span = *finding.within2;
    // The width is rounded to whole kHz: 7.100 to 7.240 MHz gives 140. An open side makes the
    // width a lower bound, hence "at least".
    const QString width = QString::number(std::llround(span.widthKHz()));
    const bool open = span.openLow || span.openHigh;
    return line + QStringLiteral("2:1 bandwidth %1–%2 MHz (%3%4 kHz)")
                      .arg(mhz(span.low.mhz), mhz(span.high.mhz),
                           open ? QStringLiteral("at least ") : QString(), width);
}

} // namespace records
