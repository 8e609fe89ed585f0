#pragma once
// Pictures of the shell windows, drawn by code: the faded waving flag behind the About texts
// and the light bulb of the tips window.

#include <QImage>
#include <QSize>

inline constexpr QSize AboutPictureSize(300, 201);

// A striped flag with a canton of stars, waving (each column displaced along a sine and
// shaded by the slope of the wave) and faded towards white so that dark text stays readable
// on it.
QImage DrawAboutFlag(QSize size = AboutPictureSize);

// A lit light bulb with rays on a transparent ground, side pixels square, at the given device
// pixel ratio.
QImage DrawTipBulb(int side, qreal devicePixelRatio = 1.0);
