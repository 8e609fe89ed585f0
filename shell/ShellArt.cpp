/*
 * Draws the two shell pictures in code. DrawAboutFlag first paints a flat striped flag with a
 * starred canton at twice the wanted size. It then builds each output pixel by sampling that flat
 * image bilinearly at a point pushed along a sine wave, brightening or darkening it with the
 * wave's cosine, and blending it most of the way to white. DrawTipBulb is independent of the flag
 * code: it paints rays, glass, filament, highlight and screw base as vector shapes on a 48 x 48
 * grid, scaled to the requested side and pixel ratio.
 */
#include "shell/ShellArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Each stripe is the image height divided by this count; red is painted on the even indices 0, 2,
// ..., 12, so the top and bottom stripes are red.
constexpr int Stripes = 13;
// The canton is this many stripes tall.
constexpr int StripesBesideCanton = 7;

// Builds a closed ten-point star outline whose points alternate between outerRadius and
// innerRadius. Point 0 sits straight above the centre, at angle -pi/2, and each next point turns a
// further pi/5 (36 degrees).
QPainterPath starPath(QPointF centre, qreal outerRadius)
{
    const qreal innerRadius = outerRadius * 0.382;
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal radius = (i % 2 == 0) ? outerRadius : innerRadius;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        const QPointF p(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// Paints onto a white RGB32 image: the red stripes, the blue canton over the upper left and 50
// white stars. Every star is added to one path so that a single fill paints them all.
QImage drawFlatFlag(QSize size)
{
    QImage flag(size, QImage::Format_RGB32);
    flag.fill(Qt::white);
    QPainter p(&flag);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    // For the oversampled 600 x 402 flag used by DrawAboutFlag, each stripe is 402 / 13, about
    // 30.9 pixels.
    const qreal stripe = h / Stripes;
    const QColor red(178, 34, 52);
    const QColor blue(60, 59, 110);
    for (int i = 0; i < Stripes; i += 2)
        p.fillRect(QRectF(0, i * stripe, w, stripe), red);

    // The canton covers 42 percent of the width and the top 7 stripes.
    const QRectF canton(0, 0, w * 0.42, stripe * StripesBesideCanton);
    p.fillRect(canton, blue);
    // Nine rows of stars, six and five alternating.
    const qreal dx = canton.width() / 12;
    const qreal dy = canton.height() / 10;
    // Star outer radius is 0.8 of the smaller grid step, which keeps neighbouring stars apart in
    // both directions.
    const qreal radius = std::min(dx, dy) * 0.8;
    QPainterPath stars;
    for (int row = 0; row < 9; ++row) {
        const bool longRow = row % 2 == 0;
        const int count = longRow ? 6 : 5;
        for (int col = 0; col < count; ++col) {
            // Long rows put their centres at odd multiples of dx (1, 3, ..., 11) and short rows at
            // even ones (2, ..., 10), so the rows interleave.
            const qreal x = dx * (longRow ? 1 + 2 * col : 2 + 2 * col);
            // Row centres run from dy to 9 * dy, which leaves one step of margin above and below
            // inside the canton's ten steps.
            stars.addPath(starPath(QPointF(x, dy * (row + 1)), radius));
        }
    }
    p.fillPath(stars, Qt::white);
    return flag;
}

// Returns the colour at a fractional position by blending the four surrounding pixels. Coordinates
// outside the image are clamped to its edge, so points pushed past the border repeat the border
// colour. Alpha is dropped.
QRgb sampleBilinear(const QImage &image, double x, double y)
{
    const int maxX = image.width() - 1;
    const int maxY = image.height() - 1;
    x = std::clamp(x, 0.0, double(maxX));
    y = std::clamp(y, 0.0, double(maxY));
    const int x0 = int(x), y0 = int(y);
    // On the last column or row the neighbour is the pixel itself, so the blend never reads
    // outside the image.
    const int x1 = std::min(x0 + 1, maxX), y1 = std::min(y0 + 1, maxY);
    const double fx = x - x0, fy = y - y0;
    const QRgb c00 = image.pixel(x0, y0), c10 = image.pixel(x1, y0);
    const QRgb c01 = image.pixel(x0, y1), c11 = image.pixel(x1, y1);
    // Blends one 8-bit channel selected by its shift (16 red, 8 green, 0 blue) horizontally, then
    // vertically. The int conversion truncates the result.
    auto mix = [&](int shift) {
        auto at = [shift](QRgb c) { return double((c >> shift) & 0xFF); };
        const double top = at(c00) * (1 - fx) + at(c10) * fx;
        const double bottom = at(c01) * (1 - fx) + at(c11) * fx;
        return int(top * (1 - fy) + bottom * fy);
    };
    return qRgb(mix(16), mix(8), mix(0));
}

} // namespace

// Each output pixel at (x, y) samples the flat flag at a displaced point, and that point is scaled
// by Oversample into the double-size flat image.
QImage DrawAboutFlag(QSize size)
{
    constexpr int Oversample = 2;
    const QImage flat = drawFlatFlag(size * Oversample);
    QImage picture(size, QImage::Format_RGB32);
    const double w = size.width();
    const double h = size.height();
    // For the default height of 201 the amplitude is about 9.05 pixels.
    const double amplitude = h * 0.045;
    constexpr double Waves = 1.6;
    // A channel of 0 at neutral light becomes lround(255 * 0.7) = lround(178.5) = 179, while white
    // stays 255, so dark parts end up pale.
    constexpr double Fade = 0.30; // share of the flag's own colour left after fading
    for (int y = 0; y < size.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            const double along = x / w;
            // The hoist is held still; the wave grows towards the fly.
            const double reach = 0.25 + 0.75 * along;
            // Waves is the number of sine periods across the width. The 0.6 offset shifts where
            // the crests fall.
            const double phase = 2 * std::numbers::pi * Waves * along + 0.6;
            const double sy = y - amplitude * reach * std::sin(phase);
            const double sx = x + amplitude * 0.3 * reach * std::cos(phase);
            // Scale the flag slightly so the displaced edges stay inside it.
            const double fy = (sy - amplitude) / (h - 2 * amplitude) * (h - 1);
            const QRgb c = sampleBilinear(flat, sx * Oversample, fy * Oversample);
            // Lighting follows the same cosine as the sideways shift, ranging from 1 - 0.22 to 1 +
            // 0.22 at the fly end. The light is clamped to 255 per channel before fading.
            const double light = 1.0 + 0.22 * reach * std::cos(phase);
            auto channel = [&](int value) {
                const double shaded = std::clamp(value * light, 0.0, 255.0);
                return int(std::lround(255.0 * (1 - Fade) + shaded * Fade));
            };
            line[x] = qRgb(channel(qRed(c)), channel(qGreen(c)), channel(qBlue(c)));
        }
    }
    return picture;
}

// The backing image holds side * devicePixelRatio pixels, rounded. Because the image carries the
// ratio, the painter works in logical units, and the scale maps the 48-unit grid onto side logical
// pixels.
QImage DrawTipBulb(int side, qreal devicePixelRatio)
{
    const int pixels = int(std::lround(side * devicePixelRatio));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(devicePixelRatio);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 48.0, side / 48.0); // drawn on a 48 x 48 grid

    // Rays.
    QPen ray(QColor(255, 190, 40), 2.2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ray);
    const QPointF glow(24, 18);
    for (int i = 0; i < 7; ++i) {
        // Angles run from pi to 2 pi in sixths. With y pointing down, the seven rays fan over the
        // upper half around the glow point, from left through straight up to right.
        const double angle = std::numbers::pi * (1.0 + i / 6.0);
        const QPointF dir(std::cos(angle), std::sin(angle));
        // Each ray runs from radius 15.5 to 20.5, which starts it just outside the glass.
        p.drawLine(glow + dir * 15.5, glow + dir * 20.5);
    }

    // Glass.
    QPainterPath glass;
    // The outline starts at the lower left of the neck, swells out to x 12 and 36, rounds over the
    // top at y 5.5 and comes back to the neck at x 29.5. Closing it draws the neck's bottom edge.
    glass.moveTo(18.5, 30);
    glass.cubicTo(18.5, 26, 12, 23, 12, 17);
    glass.cubicTo(12, 10, 17.5, 5.5, 24, 5.5);
    glass.cubicTo(30.5, 5.5, 36, 10, 36, 17);
    glass.cubicTo(36, 23, 29.5, 26, 29.5, 30);
    glass.closeSubpath();
    // The gradient centre is set above and left of the glass centre, so the pale core sits
    // off-centre.
    QRadialGradient fill(QPointF(21, 13), 16);
    fill.setColorAt(0.0, QColor(255, 255, 235));
    fill.setColorAt(0.45, QColor(255, 236, 120));
    fill.setColorAt(1.0, QColor(245, 180, 30));
    p.setBrush(fill);
    p.setPen(QPen(QColor(170, 110, 10), 1.2));
    p.drawPath(glass);

    // Filament.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(190, 100, 0), 1.1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath filament;
    // The filament rises from the base on two legs and zigzags between them at heights 18.5 to 21.
    filament.moveTo(21.5, 29);
    filament.lineTo(21.5, 21);
    filament.lineTo(22.8, 18.5);
    filament.lineTo(24, 21);
    filament.lineTo(25.2, 18.5);
    filament.lineTo(26.5, 21);
    filament.lineTo(26.5, 29);
    p.drawPath(filament);

    // Highlight on the glass.
    p.setPen(QPen(QColor(255, 255, 255, 200), 1.8, Qt::SolidLine, Qt::RoundCap));
    // Qt arc angles are in sixteenths of a degree: the arc starts at 110 degrees and sweeps 60
    // degrees anticlockwise, over the upper left of the glass.
    p.drawArc(QRectF(15.5, 9, 12, 12), 110 * 16, 60 * 16);

    // Screw base.
    QLinearGradient metal(QPointF(18, 0), QPointF(30, 0));
    metal.setColorAt(0.0, QColor(120, 120, 128));
    metal.setColorAt(0.4, QColor(225, 225, 232));
    metal.setColorAt(1.0, QColor(110, 110, 118));
    p.setPen(QPen(QColor(80, 80, 88), 0.9));
    p.setBrush(metal);
    // Three bands of height 3.2 are stacked from y 30.5 down to 40.1, and the dark tip follows at
    // 40.2.
    for (int i = 0; i < 3; ++i)
        p.drawRoundedRect(QRectF(18.5, 30.5 + i * 3.2, 11, 3.2), 1.4, 1.4);
    p.setBrush(QColor(70, 70, 78));
    p.drawRoundedRect(QRectF(21, 40.2, 6, 2.6), 1.2, 1.2);
    return image;
}
