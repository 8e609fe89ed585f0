#include "records/Resonance.h"
#include "records/BandPlan.h"

#include <QLocale>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace records;

namespace {

// The "40 Meters Mid" rows (7.100 to 7.300 MHz in 20 kHz steps), with the given values
// entered; a missing value leaves its row at the band's fill value, not entered.
std::vector<ChartRow> fortyMetreRows(const std::vector<std::optional<double>> &values,
                                     const QLocale &locale = QLocale::c())
{
    const QStringList labels = frequencyLabels(*bandPlanEntry(8), locale);
    std::vector<ChartRow> rows;
    for (int i = 0; i < labels.size(); ++i) {
        const auto value = i < int(values.size()) ? values[std::size_t(i)] : std::nullopt;
        rows.push_back({labels[i], value.value_or(2.0), value.has_value()});
    }
    return rows;
}

constexpr std::nullopt_t __ = std::nullopt;

struct LineCase
{
    const char *name;
    std::vector<std::optional<double>> values;
    const char *line;
};

class ResonanceLineTest : public ::testing::TestWithParam<LineCase>
{
};

TEST_P(ResonanceLineTest, SaysWhatTheReadingsShow)
{
    const auto readings = enteredReadings(fortyMetreRows(GetParam().values), QLocale::c());
    EXPECT_EQ(resonanceLine(findResonance(readings), QLocale::c()),
              QString::fromUtf8(GetParam().line));
}

// 7.100 7.120 7.140 7.160 7.180 7.200 7.220 7.240 7.260 7.280 7.300
INSTANTIATE_TEST_SUITE_P(
    Table, ResonanceLineTest,
    ::testing::Values(
        // Edges on entered rows exactly at the limit.
        LineCase{"EdgesOnRows",
                 {2.6, 2.0, 1.5, 1.12, 1.4, 2.0, 2.5},
                 "Lowest SWR 1.12 at 7.160 MHz · 2:1 bandwidth 7.120–7.200 MHz (80 kHz)"},
        // 2.0 is crossed a quarter of the way from 1.8 (7.140) to 2.6 (7.120): 7.135; and
        // half way from 1.6 (7.200) to 2.4 (7.220): 7.210.
        LineCase{"EdgesInterpolated",
                 {__, 2.6, 1.8, 1.1, 1.3, 1.6, 2.4},
                 "Lowest SWR 1.10 at 7.160 MHz · 2:1 bandwidth 7.135–7.210 MHz (75 kHz)"},
        // Rows nobody entered lie between the neighbours the edge is drawn between: from
        // 1.5 at 7.160 the line crosses 2.0 half way to 2.5 at 7.100 and at 7.240.
        LineCase{"UnenteredRowsAreSkipped",
                 {2.5, __, __, 1.5, __, __, __, 2.5},
                 "Lowest SWR 1.50 at 7.160 MHz · 2:1 bandwidth 7.130–7.200 MHz (70 kHz)"},
        // The run reaches the last reading: the span is open there.
        LineCase{"OpenAtTheEnd",
                 {2.4, 1.6, 1.3},
                 "Lowest SWR 1.30 at 7.140 MHz · 2:1 bandwidth 7.110–7.140 MHz (at least 30 kHz)"},
        // Only the span around the lowest reading: the dip at 7.280 is another span.
        LineCase{"OnlyTheSpanAroundTheLowest",
                 {2.8, 1.2, 2.8, 3.0, 3.0, 3.0, 3.0, 3.0, 3.0, 1.9, 3.0},
                 "Lowest SWR 1.20 at 7.120 MHz · 2:1 bandwidth 7.110–7.130 MHz (20 kHz)"},
        // With equal lowest values the lower frequency is named.
        LineCase{"TiesNameTheLowerFrequency",
                 {2.7, 1.3, 1.3, 2.7},
                 "Lowest SWR 1.30 at 7.120 MHz · 2:1 bandwidth 7.110–7.150 MHz (40 kHz)"},
        LineCase{"NothingAtOrBelowTwo",
                 {3.5, 2.4, 2.8},
                 "Lowest SWR 2.40 at 7.120 MHz · no reading at or below 2:1"},
        LineCase{"OneReading",
                 {__, __, __, 1.4},
                 "Lowest SWR 1.40 at 7.160 MHz · one reading: add more for the 2:1 bandwidth"},
        LineCase{"OneReadingAboveTwo",
                 {__, 2.7},
                 "Lowest SWR 2.70 at 7.120 MHz · no reading at or below 2:1"},
        LineCase{"NoReadings", {}, "No readings yet: add SWR readings to find the resonance"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(ResonanceTest, SpansAtTwoAndOneAndAHalfShareTheLowestReading)
{
    const auto finding = findResonance(
        enteredReadings(fortyMetreRows({3.0, 2.0, 1.5, 1.0, 1.5, 2.0, 3.0}), QLocale::c()));
    ASSERT_TRUE(finding.lowest && finding.within2 && finding.within1_5);
    EXPECT_DOUBLE_EQ(finding.lowest->position, 3.0);
    // The 1.5 edges are on rows 2 and 4; the 2:1 edges on rows 1 and 5.
    EXPECT_DOUBLE_EQ(finding.within1_5->low.position, 2.0);
    EXPECT_DOUBLE_EQ(finding.within1_5->high.position, 4.0);
    EXPECT_DOUBLE_EQ(finding.within2->low.position, 1.0);
    EXPECT_DOUBLE_EQ(finding.within2->high.position, 5.0);
    EXPECT_FALSE(finding.within2->openLow || finding.within2->openHigh);
    EXPECT_NEAR(finding.within2->widthKHz(), 80.0, 1e-9);
}

TEST(ResonanceTest, LabelsAreReadInTheirLocaleAndNonFrequenciesAreSkipped)
{
    const QLocale german(QLocale::German, QLocale::Germany);
    auto rows = fortyMetreRows({1.8, 1.2, 1.9}, german);
    ASSERT_EQ(rows[1].label, QStringLiteral("7,120"));
    rows.push_back({QStringLiteral("n/a"), 1.0, true});
    rows.push_back({QString(), 1.0, true});
    const auto readings = enteredReadings(rows, german);
    ASSERT_EQ(readings.size(), 3u);
    EXPECT_DOUBLE_EQ(readings[1].mhz, 7.12);
    EXPECT_EQ(resonanceLine(findResonance(readings), german),
              QString::fromUtf8("Lowest SWR 1,20 at 7,120 MHz · 2:1 bandwidth 7,100–7,140 MHz "
                                "(at least 40 kHz)"));
}

} // namespace
