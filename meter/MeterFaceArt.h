#pragma once
// The meter face: a round panel meter on the window's light grey panel, drawn by our own
// code at any size. Every printed mark is placed from the calibration table, so a needle
// drawn at a reading's position lands on that reading's mark. The tick list below is the
// one source for both the drawing and the tests.

#include <QImage>
#include <QSize>
#include <QString>
#include <vector>

// One tick of the common scale arc. Radii are in face pixels from the needle pivot
// (NeedlePivot of the face size); the angle is in degrees, 0 straight up, clockwise positive.
struct TickMark
{
    double angle = 0;
    double innerRadius = 0;
    double outerRadius = 0;
    bool major = false;
    double value = 0; // reading on the 0-50 scale
    QString label25;  // number printed in the outer row (0-25 scale), empty if none
    QString label50;  // middle row (0-50 scale); the common "0" sits here
    QString label100; // inner row (0-100 scale)
};

// Angle of the printed mark for a reading on the 0-50 scale. Full scale (50) sits where the
// needle comes to rest at full scale (+48 degrees), all other marks where the calibration
// table puts them.
double MeterMarkAngle(double value50);

// Ticks of a face of the given size, from the zero mark to full scale, in increasing angle.
// Major ticks at 0, 10, 20, 30, 40, 50 of the 0-50 scale (5..25 and 20..100 on the others),
// minor ticks every 2 of the 0-50 scale.
std::vector<TickMark> MeterFaceTicks(QSize size);

// The face picture at device pixel ratio 1 (the picture boxes are 305 x 305 pixels).
QImage MeterFaceImage(QSize size);

// The same picture drawn for a screen with the given device pixel ratio: size * ratio device
// pixels, with the ratio set on the image.
QImage MeterFaceImage(QSize size, qreal devicePixelRatio);
