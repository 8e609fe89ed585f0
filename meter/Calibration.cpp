#include "meter/Calibration.h"

#include "platform/Numbers.h"

#include <cstddef>

const ScaleTable &ScaleValues()
{
    // clang-format off
    static const ScaleTable table = {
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
    return table;
}

double NormalizeReading(double reading, int16_t scale)
{
    switch (scale) {
    case 1:
        return reading * 2;
    case 3:
        return reading / 2;
    default:
        return reading;
    }
}

int16_t FindNeedlePosition(double Reading, int16_t Scale, const ScaleTable &table)
{
    // A bisection that closes in on the pair around the reading; when the reading falls
    // strictly between two neighbours the search can no longer move, so every 26 passes
    // the working reading is nudged up until it reaches the upper neighbour. The result is
    // the first position whose value is not below the reading.
    double r = NormalizeReading(Reading, Scale);
    if (r != r) // NaN would never settle; it can only come from a damaged caller
        return 0;
    int lo = 0;
    int hi = 102;
    int mid = (hi - lo) / 2;
    int passes = 0;
    for (;;) {
        const bool hiBelow = table[hi] <= r;
        const bool loAbove = table[lo] >= r;
        if (hiBelow || loAbove)
            return static_cast<int16_t>(loAbove ? lo : hi);
        if (table[mid] >= r) {
            hi = mid;
            mid = mid - (mid - lo + 1) / 2;
        } else {
            lo = mid;
            mid = mid + (hi - mid + 1) / 2;
        }
        if (++passes > 25) {
            r += 0.111;
            passes = 0;
        }
    }
}

double AngleOfScaleValue(double value, const ScaleTable &table)
{
    if (value <= table.front())
        return NeedleAngle(0);
    for (std::size_t p = 1; p < table.size(); ++p) {
        if (value <= table[p]) {
            const double t = (value - table[p - 1]) / (table[p] - table[p - 1]);
            return NeedleAngle(int(p) - 1) + t;
        }
    }
    return NeedleAngle(int(table.size()) - 1);
}

QPoint NeedlePivot(QSize inner)
{
    return QPoint(int(platform::roundHalfEven(inner.width() / 2.0)),
                  int(platform::roundHalfEven(inner.height() / 100.0 * 73.0)));
}
