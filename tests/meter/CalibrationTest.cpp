#include "meter/Calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The position the search must find: the first whose value is not below the normalised
// reading, the last one for readings beyond the table.
int16_t firstNotBelow(double normalised)
{
    const ScaleTable &table = ScaleValues();
    const auto it = std::lower_bound(table.begin(), table.end(), normalised);
    return int16_t(it == table.end() ? table.size() - 1 : it - table.begin());
}

TEST(CalibrationTest, TableHoldsThePrintedScaleReadingOfEveryPosition)
{
    // The 0-50 scale reading under each needle position, read off the face: ten positions
    // a row, position 0 at -51 degrees.
    // clang-format off
    const double printed[] = {
        0,      0.30,   0.50,   0.7,    1,      1.2,    1.5,    1.8,    2,      2.2,
        2.5,    2.75,   3,      3.25,   3.5,    3.75,   4,      4.35,   4.65,   5,
        5.25,   5.75,   6,      6.35,   6.65,   7,      7.35,   7.75,   8,      8.5,
        9,      9.35,   9.65,   10,     10.25,  10.75,  11,     11.5,   12,     12.5,
        13,     13.5,   14,     14.25,  14.75,  15,     15.5,   16,     16.5,   16.9,
        17.25,  17.65,  18,     18.5,   19,     19.5,   20,     20.58,  21.176, 21.764,
        22.352, 22.94,  23.528, 24.116, 24.706, 25.294, 25.88,  26.47,  27.058, 27.646,
        28.234, 28.822, 29.41,  29.78,  30,     30.75,  31.428, 32.142, 32.856, 33.57,
        34.284, 35,     35.75,  36.428, 36.75,  37.856, 38.57,  39.284, 40,     40.9,
        41.818, 42.726, 43.636, 44.544, 45.454, 46.872, 47.98,  48.908, 49.05,  50.2,
        51.02,  52.2,   53.02,
    };
    // clang-format on
    const ScaleTable &table = ScaleValues();
    ASSERT_EQ(table.size(), std::size(printed));
    for (std::size_t p = 0; p < table.size(); ++p)
        EXPECT_EQ(table[p], printed[p]) << "position " << p;
    for (std::size_t p = 1; p < table.size(); ++p)
        EXPECT_LT(table[p - 1], table[p]) << "position " << p;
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
