#pragma once
// The remaining pictures of the panel: the empty element socket, the program's hand cursor,
// the window icon and the storage case's tray; and what every picture of the panel shares.

#include "platform/PanelColors.h"

#include <QBrush>
#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPen>
#include <QPoint>
#include <QPointF>
#include <QRadialGradient>
#include <QSize>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <utility>

class QPainter;

// The panel's light grey: the background of every picture on it, and so the key colour left
// transparent when the reflected element is drawn turned.
constexpr QRgb PanelLightGrey = platform::rgbFromBgr(platform::PanelGrey);

// The point `radius` away from `centre` in the direction `angleDegrees`: 0 straight up,
// clockwise positive, as the needle turns.
inline QPointF pointOnRay(QPointF centre, double angleDegrees, double radius)
{
    const double a = angleDegrees * std::numbers::pi / 180.0;
    return QPointF(centre.x() + radius * std::sin(a), centre.y() - radius * std::cos(a));
}

// The colour stops of a shading, each a position from 0 to 1 and its colour.
using ColourStops = std::initializer_list<std::pair<double, QColor>>;

// The shadings of the panel's metal, bakelite and glass: from `from` to `to`, or outwards
// from `centre` to `radius`.
QLinearGradient linearShading(QPointF from, QPointF to, ColourStops stops);
QRadialGradient radialShading(QPointF centre, double radius, ColourStops stops);

// The disc of `radius` about `centre`, outlined with `outline` and filled with `fill`; the
// painter keeps both for what it draws next.
void drawDisc(QPainter &p, QPointF centre, double radius, const QPen &outline, const QBrush &fill);

constexpr QSize EmptySocketImageSize(86, 87);

// An empty socket seen from above on the panel's light grey, EmptySocketImageSize pixels,
// or that many times the device pixel ratio for a screen with more pixels (the ratio set on
// the image).
QImage EmptySocketImage(qreal devicePixelRatio = 1.0);

// The pointing hand shown over every control the user works with: 32 x 32, opaque black
// outline, opaque white fill, transparent elsewhere; the tip of the index finger is the hot
// spot.
QImage HandCursorImage();
QPoint HandCursorHotSpot();

// A small wattmeter (dial and needle) on a transparent background, size x size pixels: the
// window's icon, and the installed program's icons (resources/desktop/make_icons).
QImage AppIconImage(int size);
// The same drawing on any painter (a picture, an SVG file), filling 0,0 to size,size.
void paintAppIcon(QPainter &p, double size);

// The tray of the storage case behind the element pictures: the panel's light grey, so the
// pictures' grey surrounds blend into it, inside a sunken edge.
QImage StorageCaseBackground(QSize size);
