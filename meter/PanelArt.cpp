/*
 * Shared painting helpers and the window's smaller pictures. Gradients take their colour stops
 * from a list, and drawDisc leaves its pen and brush set on the painter for whatever is drawn
 * next. The empty socket is painted in layers from the countersink inwards, each disc covering the
 * middle of the one before, and one copy is kept for reuse. The hand cursor is read from character
 * rows, and the icon and storage case background are painted anew on each call.
 */
#include "meter/PanelArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// '#' black, '.' white, anything else transparent.
const char *const HandRows[] = {
    "     ##",           "    #..#",          "    #..#",          "    #..#",
    "    #..#",          "    #..###",        "    #..#..###",     "    #..#..#..###",
    "    #..#..#..#..#", "    #..#..#..#..#", " ## #..#..#..#..#", "#..##..#..#..#..#",
    "#...............#", " #..............#", " #..............#", "  #.............#",
    "  #............#",  "   #...........#",  "   #..........#",   "    #.........#",
    "    #.........#",   "    ###########",   "    #.........#",   "    #.........#",
    "    ###########",
};

// Takes the gradient by value, sets each stop in list order and returns it, so linearShading and
// radialShading differ only in the gradient they start from.
template <typename Gradient> Gradient withStops(Gradient gradient, ColourStops stops)
{
    for (const auto &[position, colour] : stops)
        gradient.setColorAt(position, colour);
    return gradient;
}

} // namespace

QLinearGradient linearShading(QPointF from, QPointF to, ColourStops stops)
{
    return withStops(QLinearGradient(from, to), stops);
}

QRadialGradient radialShading(QPointF centre, double radius, ColourStops stops)
{
    return withStops(QRadialGradient(centre, radius), stops);
}

// The pen and brush stay set on the painter after the call, so the next drawing inherits them
// unless it sets its own.
void drawDisc(QPainter &p, QPointF centre, double radius, const QPen &outline, const QBrush &fill)
{
    p.setPen(outline);
    p.setBrush(fill);
    p.drawEllipse(centre, radius, radius);
}

namespace {

QImage drawEmptySocket(qreal devicePixelRatio)
{
    QImage image(EmptySocketImageSize * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(PanelLightGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(EmptySocketImageSize.width() / 2.0, EmptySocketImageSize.height() / 2.0);
    constexpr double flange = 40.5;
    // The countersink's first stop, 40.5 / 43 - 0.03 ≈ 0.91, starts the shade just inside the
    // flange's edge. Its last stop is the panel colour with the alpha byte cleared, so the shade
    // fades out onto the panel.
    constexpr double bore = 33.0;

    // The panel is countersunk around the socket.
    drawDisc(p, c, flange + 2.5, Qt::NoPen,
             radialShading(c, flange + 2.5,
                           {{flange / (flange + 2.5) - 0.03, QColor(0x70, 0x70, 0x70)},
                            {1, QColor::fromRgba(PanelLightGrey & 0x00FFFFFF)}}));

    // Plated flange, lit from the upper left.
    drawDisc(p, c, flange, QPen(QColor(0x40, 0x40, 0x40), 1.0),
             linearShading(c - QPointF(flange, flange), c + QPointF(flange, flange),
                           {{0, QColor(0xF4, 0xF4, 0xF4)},
                            {0.4, QColor(0xA8, 0xA8, 0xAC)},
                            {0.65, QColor(0xD2, 0xD2, 0xD6)},
                            {1, QColor(0x58, 0x58, 0x5C)}}));

    // Locating notch at the top of the flange, where the element's key drops in.
    p.setPen(Qt::NoPen);
    // NoPen is needed because drawDisc left the flange's outline pen set. The notch runs 7.5 down
    // from 1.5 inside the flange's top, ending 1.5 into the bore, which is drawn over it later.
    p.setBrush(QColor(0x28, 0x28, 0x28));
    p.drawRect(QRectF(c.x() - 2.5, c.y() - flange + 1.5, 5.0, flange - bore));

    // Two retaining screws in the flange.
    for (double angle : {-90.0, 90.0}) {
        // At -90 and 90 degrees, left and right of the centre with 0 straight up, and at radius
        // 36.75, midway across the 7.5 wide flange ring.
        const QPointF s = pointOnRay(c, angle, (flange + bore) / 2.0);
        drawDisc(p, s, 2.4, QPen(QColor(0x48, 0x48, 0x48), 0.6),
                 radialShading(s - QPointF(1.2, 1.4), 4.0,
                               {{0, QColor(0xF8, 0xF8, 0xF8)}, {1, QColor(0x6A, 0x6A, 0x6A)}}));
        p.setPen(QPen(QColor(0x38, 0x38, 0x38), 0.9, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(pointOnRay(s, 45, 2.0), pointOnRay(s, 225, 2.0));
    }

    // The bore: its upper-left wall lies in shadow, the lower right catches the light.
    drawDisc(p, c, bore, QPen(QColor(0x30, 0x30, 0x30), 1.0),
             linearShading(c - QPointF(bore, bore), c + QPointF(bore, bore),
                           {{0, QColor(0x06, 0x06, 0x06)},
                            {0.7, QColor(0x22, 0x22, 0x24)},
                            {1, QColor(0x6C, 0x6C, 0x70)}}));
    drawDisc(p, c, bore - 3.0, Qt::NoPen,
             radialShading(c, bore - 3.0,
                           {{0, QColor(0x26, 0x26, 0x28)}, {1, QColor(0x12, 0x12, 0x12)}}));

    // Contact ring of the coupling opening and the centre contact in its insulator.
    const QLinearGradient brass =
        linearShading(c - QPointF(16, 16), c + QPointF(16, 16),
                      {{0, QColor(0x6A, 0x52, 0x22)}, {1, QColor(0xE6, 0xC8, 0x78)}});
    // With no brush, only the 2.2 wide brass pen is drawn, which makes a ring.
    drawDisc(p, c, 15.5, QPen(QBrush(brass), 2.2), Qt::NoBrush);
    drawDisc(p, c, 8.0, QPen(QColor(0x50, 0x50, 0x50), 0.8),
             radialShading(c - QPointF(2.5, 3.0), 11.0,
                           {{0, QColor(0xFA, 0xF8, 0xF0)}, {1, QColor(0xA8, 0xA4, 0x98)}}));
    drawDisc(p, c, 2.8, QPen(QColor(0x5A, 0x46, 0x1C), 0.6),
             radialShading(c - QPointF(1.0, 1.2), 4.0,
                           {{0, QColor(0xFF, 0xEE, 0xB0)}, {1, QColor(0x9A, 0x76, 0x2C)}}));
    p.end();
    return image;
}

} // namespace

QImage EmptySocketImage(qreal devicePixelRatio)
{
    // Both sockets start empty at the same ratio: the last picture drawn is handed out again
    // (a QImage shares its pixels until somebody writes to it).
    static QImage last;
    // Only the ratio is compared because the picture always has EmptySocketImageSize. A different
    // ratio replaces the one kept copy.
    if (last.isNull() || last.devicePixelRatio() != devicePixelRatio)
        last = drawEmptySocket(devicePixelRatio);
    return last;
}

QImage HandCursorImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
    // Rows shorter than 32 leave the rest of their pixels transparent, and the x bound clips
    // longer rows. The 25 rows stay within the image's 32.
    for (const char *row : HandRows) {
        for (int x = 0; row[x] != '\0' && x < image.width(); ++x) {
            if (row[x] == '#')
                image.setPixel(x, y, qRgba(0, 0, 0, 255));
            else if (row[x] == '.')
                image.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
        ++y;
    }
    return image;
}

QPoint HandCursorHotSpot()
{
    return QPoint(5, 0);
}

QImage AppIconImage(int size)
{
    if (size <= 0)
        return QImage();
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    paintAppIcon(p, size);
    p.end();
    return image;
}

void paintAppIcon(QPainter &p, double size)
{
    // save and restore hand the caller back its transform, pen and brush; otherwise the scale and
    // pens set below would stay on the painter.
    p.save();
    // Drawn on a 32 unit square.
    p.scale(size / 32.0, size / 32.0);
    const QPointF c(16, 16);

    drawDisc(p, c, 15.5, Qt::NoPen,
             linearShading(QPointF(1, 1), QPointF(31, 31),
                           {{0, QColor(0x5A, 0x5A, 0x5A)}, {1, QColor(0x00, 0x00, 0x00)}}));
    drawDisc(p, c, 12.5, Qt::NoPen, Qt::white);

    const QPointF pivot(16, 23);
    p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    // The start, (90 - 50) * 16, counts 40 degrees from 3 o'clock, and the 100 degree span reaches
    // 140. So the arc runs from 50 degrees right of straight up to 50 left, matching the outer
    // ticks.
    p.drawArc(QRectF(pivot.x() - 12, pivot.y() - 12, 24, 24), (90 - 50) * 16, 100 * 16);
    for (int i = 0; i <= 5; ++i) {
        // Six ticks at -50, -30, -10, 10, 30 and 50 degrees, each from the arc at 12 out to 14.5.
        const double angle = -50.0 + i * 20.0;
        p.drawLine(pointOnRay(pivot, angle, 12.0), pointOnRay(pivot, angle, 14.5));
    }

    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap));
    // The needle at 28 degrees is 14 long, past the arc at 12 but short of the ticks' outer end.
    p.drawLine(pivot, pointOnRay(pivot, 28.0, 14.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(pivot, 2.6, 2.6);
    p.restore();
}

QImage StorageCaseBackground(QSize size)
{
    if (size.isEmpty())
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    image.fill(PanelLightGrey);
    QPainter p(&image);
    const int w = size.width();
    const int h = size.height();
    // A sunken edge: shadow on the top and left, light on the bottom and right.
    p.setPen(QColor(0x80, 0x80, 0x80));
    // Two-pixel sunken bevel: the dark lines on rows and columns 0 and 1 go first. The light
    // bottom and right lines are drawn over the corners they share with them, so those corners end
    // up light.
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(QColor(0x40, 0x40, 0x40));
    p.drawLine(1, 1, w - 2, 1);
    p.drawLine(1, 1, 1, h - 2);
    p.setPen(QColor(0xFF, 0xFF, 0xFF));
    p.drawLine(0, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 0, w - 1, h - 1);
    p.setPen(QColor(0xDF, 0xDF, 0xDF));
    p.drawLine(1, h - 2, w - 2, h - 2);
    p.drawLine(w - 2, 1, w - 2, h - 2);
    p.end();
    return image;
}
