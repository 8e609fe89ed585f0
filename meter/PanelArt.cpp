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

} // namespace

QImage EmptySocketImage()
{
    QImage image(EmptySocketImageSize, QImage::Format_RGB32);
    image.fill(PanelLightGrey);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(image.width() / 2.0, image.height() / 2.0);
    constexpr double flange = 40.5;
    constexpr double bore = 33.0;

    // The panel is countersunk around the socket.
    QRadialGradient sink(c, flange + 2.5);
    sink.setColorAt(flange / (flange + 2.5) - 0.03, QColor(0x70, 0x70, 0x70));
    sink.setColorAt(1, QColor::fromRgba(PanelLightGrey & 0x00FFFFFF));
    p.setPen(Qt::NoPen);
    p.setBrush(sink);
    p.drawEllipse(c, flange + 2.5, flange + 2.5);

    // Plated flange, lit from the upper left.
    QLinearGradient metal(c - QPointF(flange, flange), c + QPointF(flange, flange));
    metal.setColorAt(0, QColor(0xF4, 0xF4, 0xF4));
    metal.setColorAt(0.4, QColor(0xA8, 0xA8, 0xAC));
    metal.setColorAt(0.65, QColor(0xD2, 0xD2, 0xD6));
    metal.setColorAt(1, QColor(0x58, 0x58, 0x5C));
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
    p.setBrush(metal);
    p.drawEllipse(c, flange, flange);

    // Locating notch at the top of the flange, where the element's key drops in.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x28, 0x28, 0x28));
    p.drawRect(QRectF(c.x() - 2.5, c.y() - flange + 1.5, 5.0, flange - bore));

    // Two retaining screws in the flange.
    for (double angle : {-90.0, 90.0}) {
        const QPointF s = pointOnRay(c, angle, (flange + bore) / 2.0);
        QRadialGradient head(s - QPointF(1.2, 1.4), 4.0);
        head.setColorAt(0, QColor(0xF8, 0xF8, 0xF8));
        head.setColorAt(1, QColor(0x6A, 0x6A, 0x6A));
        p.setPen(QPen(QColor(0x48, 0x48, 0x48), 0.6));
        p.setBrush(head);
        p.drawEllipse(s, 2.4, 2.4);
        p.setPen(QPen(QColor(0x38, 0x38, 0x38), 0.9, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(pointOnRay(s, 45, 2.0), pointOnRay(s, 225, 2.0));
    }

    // The bore: its upper-left wall lies in shadow, the lower right catches the light.
    QLinearGradient wall(c - QPointF(bore, bore), c + QPointF(bore, bore));
    wall.setColorAt(0, QColor(0x06, 0x06, 0x06));
    wall.setColorAt(0.7, QColor(0x22, 0x22, 0x24));
    wall.setColorAt(1, QColor(0x6C, 0x6C, 0x70));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 1.0));
    p.setBrush(wall);
    p.drawEllipse(c, bore, bore);
    QRadialGradient floor(c, bore - 3.0);
    floor.setColorAt(0, QColor(0x26, 0x26, 0x28));
    floor.setColorAt(1, QColor(0x12, 0x12, 0x12));
    p.setPen(Qt::NoPen);
    p.setBrush(floor);
    p.drawEllipse(c, bore - 3.0, bore - 3.0);

    // Contact ring of the coupling opening and the centre contact in its insulator.
    QLinearGradient brass(c - QPointF(16, 16), c + QPointF(16, 16));
    brass.setColorAt(0, QColor(0x6A, 0x52, 0x22));
    brass.setColorAt(1, QColor(0xE6, 0xC8, 0x78));
    p.setPen(QPen(QBrush(brass), 2.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 15.5, 15.5);
    QRadialGradient insulator(c - QPointF(2.5, 3.0), 11.0);
    insulator.setColorAt(0, QColor(0xFA, 0xF8, 0xF0));
    insulator.setColorAt(1, QColor(0xA8, 0xA4, 0x98));
    p.setPen(QPen(QColor(0x50, 0x50, 0x50), 0.8));
    p.setBrush(insulator);
    p.drawEllipse(c, 8.0, 8.0);
    QRadialGradient pin(c - QPointF(1.0, 1.2), 4.0);
    pin.setColorAt(0, QColor(0xFF, 0xEE, 0xB0));
    pin.setColorAt(1, QColor(0x9A, 0x76, 0x2C));
    p.setPen(QPen(QColor(0x5A, 0x46, 0x1C), 0.6));
    p.setBrush(pin);
    p.drawEllipse(c, 2.8, 2.8);
    p.end();
    return image;
}

QImage HandCursorImage()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    int y = 0;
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
    // Drawn on a 32 unit square.
    p.scale(size / 32.0, size / 32.0);
    const QPointF c(16, 16);

    QLinearGradient rim(QPointF(1, 1), QPointF(31, 31));
    rim.setColorAt(0, QColor(0x5A, 0x5A, 0x5A));
    rim.setColorAt(1, QColor(0x00, 0x00, 0x00));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    p.drawEllipse(c, 15.5, 15.5);
    p.setBrush(Qt::white);
    p.drawEllipse(c, 12.5, 12.5);

    const QPointF pivot(16, 23);
    p.setPen(QPen(QColor(0x14, 0x14, 0x14), 1.0, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(pivot.x() - 12, pivot.y() - 12, 24, 24), (90 - 50) * 16, 100 * 16);
    for (int i = 0; i <= 5; ++i) {
        const double angle = -50.0 + i * 20.0;
        p.drawLine(pointOnRay(pivot, angle, 12.0), pointOnRay(pivot, angle, 14.5));
    }

    p.setPen(QPen(QColor(0xC0, 0x10, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(pivot, pointOnRay(pivot, 28.0, 14.0));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(pivot, 2.6, 2.6);
    p.end();
    return image;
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
