#include "meter/Calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace {

// The position the search must find: the first whose value is not below the normalised
// reading, the last one for readings beyond the table.
int16_t firstNotBelow(double normalised)
{
    const ScaleTable &table = ScaleValues();
    const auto it = std::lower_bound(table.begin(), table.end(), normalised);
    return int16_t(it == table.end() ? table.size() - 1 : it - table.begin());
}

TEST(CalibrationTest, TableFollowsThePrintedScale)
{
    const ScaleTable &table = ScaleValues();
    // The whole numbers printed on the 0-50 scale and the needle position under each mark,
    // read off the face (position 0 at -51 degrees).
    const struct Mark
    {
        double reading;
        std::size_t position;
    } marks[] = {
        {0, 0},   {1, 4},   {2, 8},   {3, 12},  {4, 16},  {5, 19},  {6, 22},  {7, 25},
        {8, 28},  {9, 30},  {10, 33}, {11, 36}, {12, 38}, {13, 40}, {14, 42}, {15, 45},
        {16, 47}, {18, 52}, {19, 54}, {20, 56}, {30, 74}, {35, 81}, {40, 88},
    };
    for (const Mark &m : marks)
        EXPECT_EQ(table[m.position], m.reading) << "mark " << m.reading;
    // Full scale sits at +48 degrees, and the needle may overshoot it to 53.02 at +51.
    EXPECT_LT(table[98], 50);
    EXPECT_GE(table[99], 50);
    EXPECT_EQ(table.back(), 53.02);
    // Every value counts, marked or not: the sum of all 103 as read off the face.
    EXPECT_NEAR(std::accumulate(table.begin(), table.end(), 0.0), 2114.602, 1e-6);
    // Between the marks the scale neither stalls nor jumps: every degree adds a little.
    for (std::size_t p = 1; p < table.size(); ++p) {
        EXPECT_GT(table[p] - table[p - 1], 0.1) << "position " << p;
        EXPECT_LT(table[p] - table[p - 1], 1.5) << "position " << p;
    }
}

TEST(CalibrationTest, ReadingsFromTheFaceEdgeCases)
{
    const struct Case
    {
        const char *name;
        double reading;
        int16_t scale;
        int16_t position;
    } cases[] = {
        {"zero on 0-25", 0, 1, 0},
        {"zero on 0-50", 0, 2, 0},
        {"zero on 0-100", 0, 3, 0},
        {"zero on empty socket", 0, 0, 0},
        {"exact table value 10", 10, 2, 33},
        {"just above 10", 10.1, 2, 34},
        {"full scale 0-50", 50, 2, 99},
        {"full scale 0-25 doubles", 25, 1, 99},
        {"half of 0-100 halves", 50, 3, 65},
        {"full scale 0-100", 100, 3, 99},
        {"between 49.05 and 50.2", 49.1, 2, 99},
        {"just above last value", 53.03, 2, 102},
        {"far above", 1e6, 2, 102},
        {"negative", -3, 2, 0},
        {"overshoot beyond 0-25", 26.5, 1, 102},
        {"unknown scale keeps reading", 10, 7, 33},
        {"infinite", std::numeric_limits<double>::infinity(), 2, 102},
        {"minus infinite", -std::numeric_limits<double>::infinity(), 2, 0},
        {"not a number rests at zero", std::numeric_limits<double>::quiet_NaN(), 2, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindNeedlePosition(c.reading, c.scale), c.position) << c.name;
}

TEST(CalibrationTest, EveryTableValueAndEveryMidpointOnAllThreeScales)
{
    const ScaleTable &table = ScaleValues();
    // The printed scale's reading is the table value times 1/2, 1 or 2.
    const double toPrinted[] = {0.5, 1.0, 2.0};
    for (int16_t scale = 1; scale <= 3; ++scale) {
        const double factor = toPrinted[scale - 1];
        for (std::size_t p = 0; p < table.size(); ++p) {
            const double exact = table[p] * factor;
            EXPECT_EQ(FindNeedlePosition(exact, scale), int16_t(p))
                << "scale " << scale << " value at " << p;
            if (p + 1 < table.size()) {
                const double mid = (table[p] + table[p + 1]) / 2 * factor;
                EXPECT_EQ(FindNeedlePosition(mid, scale), int16_t(p + 1))
                    << "scale " << scale << " midpoint after " << p;
                // Barely above a value still moves on to the next position.
                const double above = std::nextafter(exact, 1e9);
                EXPECT_EQ(FindNeedlePosition(above, scale),
                          firstNotBelow(NormalizeReading(above, scale)))
                    << "scale " << scale << " just above " << p;
            }
        }
    }
}

TEST(CalibrationTest, DenseSweepMatchesFirstPositionNotBelow)
{
    for (double r = -1; r <= 56; r += 0.0137)
        ASSERT_EQ(FindNeedlePosition(r, 2), firstNotBelow(r)) << r;
}

TEST(CalibrationTest, PivotRoundsHalvesToEven)
{
    EXPECT_EQ(NeedlePivot(QSize(305, 305)), QPoint(152, 223));
    EXPECT_EQ(NeedlePivot(QSize(301, 301)), QPoint(150, 220));
}

} // namespace
