/*
 * Checks the band plan against a fixed table. bandItemTexts lists the item texts in plan order,
 * and bandPlanEntry takes a 1-based item number and returns that entry or null. frequencyLabels
 * turns an entry into its row labels in a given locale, and frequencyLabel formats a single value.
 * Wherever exact label strings are compared the tests pass the C locale, so the dot separators in
 * the table match; only the locale test switches to German.
 */
#include "records/BandPlan.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace {

// One expected plan row, found at item number minus one; count is the number of labels, and first
// and last are the end labels written with three decimals as the C locale prints them.
struct BandRow
{
    const char *text;
    int count;
    const char *first;
    const char *last;
    // Compared with InitialSWR by exact equality, which holds because 2 and 1.5 are exact in
    // binary.
    double initial;
};

// The whole plan, as printed on the band chart: item text, number of frequencies, first
// and last frequency, and the SWR every row starts at.
const BandRow Expected[BandItemCount] = {
    {"160 Meters Lo", 11, "1.800", "1.920", 2},
    {"160 Meters Mid", 11, "1.850", "1.970", 2},
    {"160 Meters Hi", 11, "1.900", "2.000", 2},
    {"75 Meters Lo", 11, "3.500", "3.700", 2},
    {"80 Meters Mid", 11, "3.600", "3.800", 2},
    {"80 Meters Hi", 11, "3.800", "4.000", 2},
    {"40 Meters Lo", 11, "7.000", "7.200", 2},
    {"40 Meters Mid", 11, "7.100", "7.300", 2},
    {"40 Meters Hi", 11, "7.150", "7.350", 2},
    {"30 Meters", 11, "10.100", "10.150", 1.5},
    {"20 Meters Lo", 11, "14.000", "14.150", 1.5},
    {"20 Meters Mid", 11, "14.150", "14.250", 1.5},
    {"20 Meters Hi", 11, "14.250", "14.350", 1.5},
    {"17 Meters", 11, "18.068", "18.168", 1.5},
    {"15 Meters Lo", 11, "21.000", "21.250", 1.5},
    {"15 Meters Mid", 11, "21.150", "21.300", 1.5},
    {"15 Meters Hi", 11, "21.250", "21.450", 1.5},
    {"12 Meters", 6, "24.890", "24.990", 1.5},
    {"10 Meters Lo", 11, "28.000", "28.500", 1.5},
    {"10 Meters Mid", 11, "28.500", "29.000", 1.5},
    {"10 Meters Hi", 11, "29.000", "29.700", 1.5},
    {"6 Meters Lo", 9, "50.000", "52.000", 1.5},
    {"6 Meters SSB", 11, "50.050", "50.170", 1.5},
    {"6 Meters Hi", 9, "52.000", "54.000", 1.5},
    {"2 Meters Lo", 9, "144.000", "146.000", 1.5},
    {"2 Meters SSB", 11, "144.150", "144.250", 1.5},
    {"2 Meters Hi", 9, "146.000", "148.000", 1.5},
    {"220 MHz", 9, "222.000", "224.000", 1.5},
    {"430 MHz", 9, "430.000", "440.000", 1.5},
    {"432 MHZ SSB", 11, "431.500", "432.700", 1.5},
    {"440 MHz", 9, "440.000", "450.000", 1.5},
    {"902 MHz", 9, "902.000", "928.000", 1.5},
    {"1240 MHz", 9, "1240.000", "1270.000", 1.5},
    {"1270 MHz", 9, "1270.000", "1300.000", 1.5},
    {"1296 MHz SSB", 11, "1295.500", "1296.700", 1.5},
};

TEST(BandPlanTest, EveryItemHasItsTextRowsAndStartValue)
{
    const QStringList texts = bandItemTexts();
    ASSERT_EQ(texts.size(), BandItemCount);
    // Item numbers run from 1 to BandItemCount while the text list and the table are 0-based,
    // hence every index n - 1.
    for (int16_t n = 1; n <= BandItemCount; ++n) {
        const BandRow &want = Expected[n - 1];
        SCOPED_TRACE(want.text);
        const BandPlanEntry *entry = bandPlanEntry(n);
        // A fatal check here ends the test before a null entry is dereferenced below.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(texts[n - 1], QString::fromLatin1(want.text));
        const QStringList labels = frequencyLabels(*entry, QLocale::c());
        ASSERT_EQ(labels.size(), want.count);
        EXPECT_EQ(labels.front(), QString::fromLatin1(want.first));
        EXPECT_EQ(labels.back(), QString::fromLatin1(want.last));
        EXPECT_EQ(entry->InitialSWR, want.initial);
        // Labels are compared as numbers, so a row out of order fails even when its text is well
        // formed; the message gives the 1-based row number.
        for (int k = 1; k < labels.size(); ++k)
            EXPECT_LT(labels[k - 1].toDouble(), labels[k].toDouble()) << "row " << k + 1;
    }
}

// The table holds 35 items numbered from 1, so 0, 36 (one past the end) and a negative number all
// lie outside the plan.
TEST(BandPlanTest, NumbersOutsideThePlanHaveNoEntry)
{
    EXPECT_EQ(bandPlanEntry(0), nullptr);
    EXPECT_EQ(bandPlanEntry(36), nullptr);
    EXPECT_EQ(bandPlanEntry(-1), nullptr);
}

// Each case lists every label, so rounding drift anywhere along a row shows up in the third
// decimal: 12 Meters goes from 24.890 to 24.990 in 5 steps of 0.020, 30 Meters in steps of 0.005,
// 432 MHz SSB in 0.120, 1270 MHz in 3.750, and 6 Meters SSB and 160 Meters Lo in 0.012.
TEST(BandPlanTest, FrequencySequencesStayExactOverEveryStep)
{
    const struct
    {
        int16_t band;
        QStringList labels;
    } cases[] = {
        {18, {"24.890", "24.910", "24.930", "24.950", "24.970", "24.990"}},
        {10,
         {"10.100", "10.105", "10.110", "10.115", "10.120", "10.125", "10.130", "10.135", "10.140",
          "10.145", "10.150"}},
        {30,
         {"431.500", "431.620", "431.740", "431.860", "431.980", "432.100", "432.220", "432.340",
          "432.460", "432.580", "432.700"}},
        {34,
         {"1270.000", "1273.750", "1277.500", "1281.250", "1285.000", "1288.750", "1292.500",
          "1296.250", "1300.000"}},
        {23,
         {"50.050", "50.062", "50.074", "50.086", "50.098", "50.110", "50.122", "50.134", "50.146",
          "50.158", "50.170"}},
        {1,
         {"1.800", "1.812", "1.824", "1.836", "1.848", "1.860", "1.872", "1.884", "1.896", "1.908",
          "1.920"}},
    };
    for (const auto &c : cases) {
        // The trace names the item, so a failing case says which band it was.
        SCOPED_TRACE(bandPlanEntry(c.band)->ItemText);
        EXPECT_EQ(frequencyLabels(*bandPlanEntry(c.band), QLocale::c()), c.labels);
    }
}

TEST(BandPlanTest, LabelsUseTheUsersDecimalSeparator)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    // German writes a comma, so the 1296 MHz SSB start of 1295.500 reads 1295,500.
    EXPECT_EQ(frequencyLabels(*bandPlanEntry(35), german).front(), QStringLiteral("1295,500"));
    EXPECT_EQ(frequencyLabel(7.0, german), QStringLiteral("7,000"));
    // 14.15 is padded to three decimals.
    EXPECT_EQ(frequencyLabel(14.15, QLocale::c()), QStringLiteral("14.150"));
}

} // namespace
