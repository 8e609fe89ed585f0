#pragma once
// The meter's calibration: the printed scale is not linear, so a reading becomes a needle
// position through a table. Position p puts the needle at p - 51 degrees (-51 at the zero
// mark, 0 straight up, positive clockwise); each table value is the reading on the 0-50
// printed scale at that position. The face artwork places its marks from the same table,
// so face and needle agree by construction.

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>

using ScaleTable = std::array<double, 103>;

// The 103 calibration values, strictly increasing.
const ScaleTable &ScaleValues();

constexpr double NeedleRestAngle = -51.5;
constexpr int NeedleZeroPosition = 51; // angle = position - 51

// Reading on printed scale `scale` (1: 0-25, 2: 0-50, 3: 0-100) expressed on the 0-50 scale.
double NormalizeReading(double reading, int16_t scale);

// First position whose table value is not below the normalised reading (0..102).
int16_t FindNeedlePosition(double Reading, int16_t Scale, const ScaleTable &table = ScaleValues());

// Angle in degrees of a position.
inline double NeedleAngle(int position)
{
    return position - NeedleZeroPosition;
}

// Angle of a reading on the 0-50 scale, interpolated linearly between table entries; used to
// place printed marks (a mark of a table value sits exactly at its position's angle).
double AngleOfScaleValue(double value, const ScaleTable &table = ScaleValues());

// Pivot of the needle on a face of the given inner size: (w / 2, h / 100 * 73), halves
// to even.
QPoint NeedlePivot(QSize inner);
