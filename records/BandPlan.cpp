/*
 * Holds the fixed table of band items and turns an entry into its row of frequency labels. Each
 * label is the entry's base plus a running offset that grows by the step once per point. Callers
 * reach an entry by its 1-based band number through bandPlanEntry, or walk the whole table in
 * order through BandPlan and bandItemTexts.
 */
#include "records/BandPlan.h"

#include "platform/Numbers.h"

namespace {

// clang-format off
constexpr std::array<BandPlanEntry, BandItemCount> Plan{{
    {"160 Meters Lo",  1,    0.8,   0.012, 11, 2},
    {"160 Meters Mid", 1,    0.85,  0.012, 11, 2},
    {"160 Meters Hi",  1,    0.9,   0.01,  11, 2},
    {"75 Meters Lo",   3,    0.5,   0.02,  11, 2},
    {"80 Meters Mid",  3,    0.6,   0.02,  11, 2},
    {"80 Meters Hi",   3,    0.8,   0.02,  11, 2},
    {"40 Meters Lo",   7,    0,     0.02,  11, 2},
    {"40 Meters Mid",  7,    0.1,   0.02,  11, 2},
    {"40 Meters Hi",   7,    0.15,  0.02,  11, 2},
    {"30 Meters",      10,   0.1,   0.005, 11, 1.5},
    {"20 Meters Lo",   14,   0,     0.015, 11, 1.5},
    {"20 Meters Mid",  14,   0.15,  0.01,  11, 1.5},
    {"20 Meters Hi",   14,   0.25,  0.01,  11, 1.5},
    {"17 Meters",      18,   0.068, 0.01,  11, 1.5},
    {"15 Meters Lo",   21,   0,     0.025, 11, 1.5},
    {"15 Meters Mid",  21,   0.15,  0.015, 11, 1.5},
    {"15 Meters Hi",   21,   0.25,  0.02,  11, 1.5},
    {"12 Meters",      24,   0.89,  0.02,  6,  1.5},
    {"10 Meters Lo",   28,   0,     0.05,  11, 1.5},
    {"10 Meters Mid",  28,   0.5,   0.05,  11, 1.5},
    {"10 Meters Hi",   29,   0,     0.07,  11, 1.5},
    {"6 Meters Lo",    50,   0,     0.25,  9,  1.5},
    {"6 Meters SSB",   50,   0.05,  0.012, 11, 1.5},
    {"6 Meters Hi",    52,   0,     0.25,  9,  1.5},
    {"2 Meters Lo",    144,  0,     0.25,  9,  1.5},
    {"2 Meters SSB",   144,  0.15,  0.01,  11, 1.5},
    {"2 Meters Hi",    146,  0,     0.25,  9,  1.5},
    {"220 MHz",        222,  0,     0.25,  9,  1.5},
    {"430 MHz",        430,  0,     1.25,  9,  1.5},
    {"432 MHZ SSB",    431,  0.5,   0.12,  11, 1.5},
    {"440 MHz",        440,  0,     1.25,  9,  1.5},
    {"902 MHz",        902,  0,     3.25,  9,  1.5},
    {"1240 MHz",       1240, 0,     3.75,  9,  1.5},
    {"1270 MHz",       1270, 0,     3.75,  9,  1.5},
    {"1296 MHz SSB",   1295, 0.5,   0.12,  11, 1.5},
}};
// clang-format on

} // namespace

const std::array<BandPlanEntry, BandItemCount> &BandPlan()
{
    return Plan;
}

// Band numbers start at 1, so number n is table index n - 1; 0, negative numbers and anything
// above 35 give nullptr instead of reading past the array.
const BandPlanEntry *bandPlanEntry(int16_t BandNumber)
{
    if (BandNumber < 1 || BandNumber > BandItemCount)
        return nullptr;
    return &Plan[static_cast<std::size_t>(BandNumber - 1)];
}

// The texts are read as Latin-1, and every shown text is plain ASCII, so each character maps one
// to one.
QStringList bandItemTexts()
{
    QStringList texts;
    for (const BandPlanEntry &entry : Plan)
        texts.append(QString::fromLatin1(entry.ItemText));
    return texts;
}

double nextFrequencyOffset(double offset, double StepMHz)
{
    // The rounding is half away from zero, and it is applied to every sum, so each step starts
    // again from a value with three decimals.
    return platform::roundHalfAwayFromZero(offset + StepMHz, 3);
}

QString frequencyLabel(double mhz, const QLocale &locale)
{
    return platform::formatPattern(mhz, 3, false, locale);
}

// Worked example, "20 Meters Mid": base 14, offset 0.15, step 0.01 and 11 points give 14.150,
// 14.160 and so on up to 14.250. The first label uses StartOffsetMHz unchanged, because the offset
// only advances after a label is added.
QStringList frequencyLabels(const BandPlanEntry &entry, const QLocale &locale)
{
    QStringList labels;
    double offset = entry.StartOffsetMHz;
    // A PointCount of 0 or less gives an empty list.
    for (int k = 1; k <= entry.PointCount; ++k) {
        labels.append(frequencyLabel(entry.BaseMHz + offset, locale));
        offset = nextFrequencyOffset(offset, entry.StepMHz);
    }
    return labels;
}
