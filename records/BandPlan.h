#pragma once
// The fixed band plan of the SWR records: 35 band items, each a slice of an amateur band
// with its own row of test frequencies, in the order of the band combo boxes. A band item
// is addressed by its 1-based BandNumber (list index + 1).

#include <QLocale>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

struct BandPlanEntry
{
    const char *ItemText;
    double BaseMHz;
    double StartOffsetMHz;
    double StepMHz;
    int16_t PointCount;
    double InitialSWR;
};

constexpr int16_t BandItemCount = 35;

const std::array<BandPlanEntry, BandItemCount> &BandPlan();

// The entry of a band number 1..35, or nullptr for any other number.
const BandPlanEntry *bandPlanEntry(int16_t BandNumber);

// The 35 item texts, in combo order.
QStringList bandItemTexts();

// The running offset after one more step, rounded to three decimals so that repeated
// additions never drift (0.8 + 10 x 0.012 gives exactly 0.920).
double nextFrequencyOffset(double offset, double StepMHz);

// A frequency as listed and as a graph row label: "####.000" with the locale's separator.
QString frequencyLabel(double mhz, const QLocale &locale = QLocale());

// The labels of one band item, row 1 first.
QStringList frequencyLabels(const BandPlanEntry &entry, const QLocale &locale = QLocale());
