#include "meter/MeterFaceArt.h"

#include "meter/Calibration.h"
#include "meter/PanelArt.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Proportions of the 305 pixel face; everything scales with the smaller side.
constexpr double ReferenceSide = 305.0;
constexpr double ArcRadius = 119.0;
constexpr double MinorTickLength = 7.0;
constexpr double MajorTickInset = 3.0;
constexpr double MajorTickLength = 13.0;
constexpr double OuterRowRadius = ArcRadius + 24.0;
constexpr double MiddleRowRadius = ArcRadius - 14.0;
constexpr double InnerRowRadius = ArcRadius - 30.0;

const QColor Ink(0x14, 0x14, 0x14);

double faceScale(QSize size)
{
    return std::min(size.width(), size.height()) / ReferenceSide;
}

QFont faceFont(double pixelSize, int weight, double letterSpacing = 0)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(QFont::Weight(weight));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    if (letterSpacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

// Text centred on a point, its box measured from the font so rows line up on the arc.
void drawCentredText(QPainter &p, QPointF centre, const QString &text)
{
    const QFontMetricsF fm(p.font());
    const QRectF box = fm.tightBoundingRect(text);
    const double width = fm.horizontalAdvance(text);
    const QPointF baseline(centre.x() - width / 2.0, centre.y() - box.center().y());
    p.drawText(baseline, text);
}

void drawBezelAndDial(QPainter &p, QPointF centre, double bezelRadius, double dialRadius, double s)
{
    // Soft shadow of the bezel on the panel.
    const QPointF shadowCentre = centre + QPointF(1.5 * s, 2.0 * s);
    const double shadowRadius = bezelRadius + 4.0 * s;
    drawDisc(p, shadowCentre, shadowRadius, Qt::NoPen,
             radialShading(shadowCentre, shadowRadius,
                           {{bezelRadius / shadowRadius - 0.02, QColor(0, 0, 0, 110)},
                            {1, QColor(0, 0, 0, 0)}}));

    // Black bezel, lit from the upper left.
    drawDisc(p, centre, bezelRadius, Qt::NoPen,
             linearShading(centre - QPointF(bezelRadius, bezelRadius),
                           centre + QPointF(bezelRadius, bezelRadius),
                           {{0, QColor(0x4A, 0x4A, 0x4A)},
                            {0.45, QColor(0x16, 0x16, 0x16)},
                            {1, QColor(0x02, 0x02, 0x02)}}));

    const double lip = bezelRadius - 5.0 * s;
    drawDisc(p, centre, lip, Qt::NoPen,
             linearShading(centre + QPointF(lip, lip), centre - QPointF(lip, lip),
                           {{0, QColor(0x38, 0x38, 0x38)},
                            {0.5, QColor(0x0C, 0x0C, 0x0C)},
                            {1, QColor(0x04, 0x04, 0x04)}}));

    drawDisc(p, centre, dialRadius, Qt::NoPen, Qt::white);

    // The bezel's lip throws a narrow shadow onto the dial's edge.
    drawDisc(p, centre, dialRadius, Qt::NoPen,
             radialShading(centre, dialRadius,
                           {{0, QColor(0, 0, 0, 0)},
                            {1.0 - 5.0 * s / dialRadius, QColor(0, 0, 0, 0)},
                            {1, QColor(0, 0, 0, 70)}}));
}

void drawScale(QPainter &p, QSize size, QPointF pivot, double s)
{
    const std::vector<TickMark> ticks = MeterFaceTicks(size);

    // The arc the ticks stand on, from the zero mark to full scale.
    const double r = ArcRadius * s;
    const double start = ticks.front().angle;
    const double end = ticks.back().angle;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Ink, std::max(0.7, 1.2 * s), Qt::SolidLine, Qt::FlatCap));
    // QPainter arcs count from 3 o'clock counter-clockwise in 1/16 degree.
    p.drawArc(QRectF(pivot.x() - r, pivot.y() - r, 2 * r, 2 * r),
              int(std::lround((90.0 - end) * 16)), int(std::lround((end - start) * 16)));

    for (const TickMark &t : ticks) {
        p.setPen(QPen(Ink, std::max(0.7, (t.major ? 2.0 : 1.1) * s), Qt::SolidLine, Qt::FlatCap));
        p.drawLine(pointOnRay(pivot, t.angle, t.innerRadius),
                   pointOnRay(pivot, t.angle, t.outerRadius));
    }

    p.setPen(Ink);
    p.setFont(faceFont(13.0 * s, QFont::Bold));
    for (const TickMark &t : ticks)
        if (!t.label25.isEmpty())
            drawCentredText(p, pointOnRay(pivot, t.angle, OuterRowRadius * s), t.label25);
    p.setFont(faceFont(11.5 * s, QFont::Bold));
    for (const TickMark &t : ticks)
        if (!t.label50.isEmpty())
            drawCentredText(p, pointOnRay(pivot, t.angle, MiddleRowRadius * s), t.label50);
    p.setFont(faceFont(10.0 * s, QFont::Normal));
    for (const TickMark &t : ticks)
        if (!t.label100.isEmpty())
            drawCentredText(p, pointOnRay(pivot, t.angle, InnerRowRadius * s), t.label100);
}

void drawLegends(QPainter &p, QPointF pivot, double s)
{
    p.setPen(Ink);
    p.setFont(faceFont(15.0 * s, QFont::Bold, 2.0 * s));
    drawCentredText(p, pivot + QPointF(0, -58.0 * s), QStringLiteral("WATTS"));

    p.setPen(QColor(0x40, 0x40, 0x40));
    p.setFont(faceFont(7.0 * s, QFont::Bold, 1.6 * s));
    drawCentredText(p, pivot + QPointF(0, -38.0 * s), QStringLiteral("OSTREL"));
}

void drawMovement(QPainter &p, QPointF pivot, double s)
{
    // Cover of the movement; the needle is drawn over it from its visible part outwards.
    const double cover = 20.0 * s;
    drawDisc(p, pivot, cover, Qt::NoPen,
             radialShading(pivot - QPointF(cover * 0.35, cover * 0.45), cover * 1.5,
                           {{0, QColor(0x5C, 0x5C, 0x5C)},
                            {0.5, QColor(0x22, 0x22, 0x22)},
                            {1, QColor(0x08, 0x08, 0x08)}}));

    const double cap = 4.0 * s;
    drawDisc(p, pivot, cap, Qt::NoPen,
             radialShading(pivot - QPointF(cap * 0.4, cap * 0.4), cap * 1.6,
                           {{0, QColor(0xE8, 0xE8, 0xE8)}, {1, QColor(0x70, 0x70, 0x70)}}));

    // Zero-adjusting screw below the pivot, set in a black boss.
    const QPointF screw = pivot + QPointF(0, 36.0 * s);
    const double boss = 10.5 * s;
    const double head = 7.0 * s;
    drawDisc(p, screw, boss, Qt::NoPen,
             radialShading(screw - QPointF(boss * 0.3, boss * 0.4), boss * 1.4,
                           {{0, QColor(0x48, 0x48, 0x48)}, {1, QColor(0x06, 0x06, 0x06)}}));
    drawDisc(p, screw, head, Qt::NoPen,
             radialShading(screw - QPointF(head * 0.4, head * 0.5), head * 1.7,
                           {{0, QColor(0xFA, 0xFA, 0xFA)},
                            {0.6, QColor(0xA8, 0xA8, 0xA8)},
                            {1, QColor(0x5A, 0x5A, 0x5A)}}));
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), std::max(0.8, 1.6 * s), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(pointOnRay(screw, 70, head * 0.85), pointOnRay(screw, 250, head * 0.85));
}

void paintFace(QPainter &p, QSize size)
{
    const double s = faceScale(size);
    const QPointF centre(size.width() / 2.0, size.height() / 2.0);
    const QPointF pivot = NeedlePivot(size);
    // The two faces overlap a little side by side; the margin keeps each bezel whole.
    const double bezelRadius = std::min(size.width(), size.height()) / 2.0 - 10.0 * s;
    const double dialRadius = bezelRadius - 11.0 * s;

    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    drawBezelAndDial(p, centre, bezelRadius, dialRadius, s);
    p.save();
    QPainterPath dial;
    dial.addEllipse(centre, dialRadius, dialRadius);
    p.setClipPath(dial);
    drawScale(p, size, pivot, s);
    drawLegends(p, pivot, s);
    drawMovement(p, pivot, s);
    p.restore();
}

} // namespace

double MeterMarkAngle(double value50)
{
    if (value50 >= 50.0)
        return NeedleAngle(FindNeedlePosition(50.0, 2));
    return AngleOfScaleValue(value50);
}

std::vector<TickMark> MeterFaceTicks(QSize size)
{
    const double s = faceScale(size);
    std::vector<TickMark> ticks;
    // Tens of the 0-50 scale are also the fives of 0-25 and the twenties of 0-100; the even
    // steps in between are the units of 0-25.
    for (int v = 0; v <= 50; v += 2) {
        TickMark t;
        t.value = v;
        t.angle = MeterMarkAngle(v);
        t.major = v % 10 == 0;
        if (t.major) {
            t.innerRadius = (ArcRadius - MajorTickInset) * s;
            t.outerRadius = (ArcRadius + MajorTickLength) * s;
            if (v == 0) {
                t.label50 = QStringLiteral("0");
            } else {
                t.label25 = QString::number(v / 2);
                t.label50 = QString::number(v);
                t.label100 = QString::number(v * 2);
            }
        } else {
            t.innerRadius = ArcRadius * s;
            t.outerRadius = (ArcRadius + MinorTickLength) * s;
        }
        ticks.push_back(t);
    }
    return ticks;
}

QImage MeterFaceImage(QSize size)
{
    return MeterFaceImage(size, 1.0);
}

QImage MeterFaceImage(QSize size, qreal devicePixelRatio)
{
    if (size.isEmpty() || !(devicePixelRatio > 0))
        return QImage();
    // Both meters print the same face at the same size, and drawing one is a good part of a
    // start-up: the last face drawn is handed out again (a QImage shares its pixels until
    // somebody writes to it, which detaches that copy only).
    static QImage last;
    static QSize lastSize;
    if (!last.isNull() && lastSize == size && last.devicePixelRatio() == devicePixelRatio)
        return last;
    QImage image(size * devicePixelRatio, QImage::Format_RGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(PanelLightGrey);
    QPainter p(&image);
    paintFace(p, size);
    p.end();
    last = image;
    lastSize = size;
    return image;
}
