/*
 * Paints the top of a plug-in element on a transparent layer: a shaded metal collar and bevel, a
 * black face, a ring in the band's accent colour when the model's last letter has one, the power
 * and range lines, a right-pointing arrow and the model number. ElementImage then lays that layer
 * on the panel's light grey and recolours every element pixel that came out exactly on the key
 * colour, so a turned copy keyed on that grey loses none of the element. Each text line is sized
 * by fittedFont, which steps the font down until the line fits the round face's chord at that
 * height. BandAccentColor supplies both the ring and the band letter's colour.
 */
#include "meter/ElementArt.h"

#include "meter/PanelArt.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {

// Colour given to element pixels that land on the key colour after compositing; see the loop at
// the end of ElementImage.
const QRgb NearKeyGrey = qRgb(0xBF, 0xBF, 0xBF);

constexpr double BodyRadius = ElementBodyRadius;
// Radius of the black face: fittedFont measures its chords against it, and the bevel (+1.6) and
// the accent ring (-0.3) are drawn relative to it.
constexpr double FaceRadius = 32.5;
const QColor Lettering(0xF2, 0xF0, 0xE6);

QFont elementFont(double pixelSize, bool bold, bool condensed)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // The size is rounded to whole pixels and kept at 1 or more, as Qt takes only positive pixel
    // sizes.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    if (condensed)
        font.setStretch(QFont::SemiCondensed);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

// Largest font (up to `pixelSize`) at which the text fits the face's chord at its line.
QFont fittedFont(const QString &text, double pixelSize, bool bold, bool condensed, double centreY,
                 double lineY)
{
    for (double size = pixelSize; size > 5.0; size -= 1.0) {
        const QFont font = elementFont(size, bold, condensed);
        const QFontMetricsF fm(font);
        // The line's farther edge from the centre limits its width.
        const double half = fm.capHeight() / 2.0 + 1.0;
        const double d = std::abs(lineY - centreY) + half;
        const double chord = 2.0 * std::sqrt(std::max(0.0, FaceRadius * FaceRadius - d * d));
        if (fm.horizontalAdvance(text) <= chord - 2.0)
            return font;
    }
    return elementFont(5.0, bold, condensed);
}

// Draws text centred on x with its capital letters centred on y.
void drawLine(QPainter &p, double x, double y, const QString &text, const QFont &font)
{
    p.setFont(font);
    const QFontMetricsF fm(font);
    // drawText takes a baseline, so adding half the cap height puts the capitals' middle on y.
    p.drawText(QPointF(x - fm.horizontalAdvance(text) / 2.0, y + fm.capHeight() / 2.0), text);
}

void paintBody(QPainter &p, const QString &powerText, const QString &rangeText,
               const QString &modelText)
{
    const QPointF c = ElementBodyCentre;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Turned metal collar, lit from the upper left.
    drawDisc(p, c, BodyRadius - 0.5, QPen(QColor(0x3A, 0x3A, 0x3A), 1.0),
             linearShading(c - QPointF(BodyRadius, BodyRadius), c + QPointF(BodyRadius, BodyRadius),
                           {{0, QColor(0xF6, 0xF6, 0xF6)},
                            {0.35, QColor(0xB4, 0xB4, 0xB8)},
                            {0.6, QColor(0xD8, 0xD8, 0xDC)},
                            {1, QColor(0x5C, 0x5C, 0x60)}}));

    // The collar's inner bevel, shaded against the light.
    drawDisc(p, c, FaceRadius + 1.6, Qt::NoPen,
             linearShading(c + QPointF(FaceRadius, FaceRadius), c - QPointF(FaceRadius, FaceRadius),
                           {{0, QColor(0xF0, 0xF0, 0xF0)}, {1, QColor(0x50, 0x50, 0x54)}}));

    // Black bakelite top with a soft sheen.
    drawDisc(p, c, FaceRadius, Qt::NoPen,
             radialShading(c - QPointF(10, 14), FaceRadius * 1.6,
                           {{0, QColor(0x3C, 0x3C, 0x40)},
                            {0.55, QColor(0x1A, 0x1A, 0x1C)},
                            {1, QColor(0x08, 0x08, 0x08)}}));

    // The model's last character is taken as the band letter; an empty model gives a null QChar,
    // which matches no accent.
    const QChar letter = modelText.isEmpty() ? QChar() : modelText.back();
    const QColor accent = BandAccentColor(letter);
    if (accent.isValid())
        drawDisc(p, c, FaceRadius - 0.3, QPen(accent, 1.2), Qt::NoBrush);

    // Line heights are fixed offsets from the centre: power 13 above, range 2 above, arrow 9
    // below, model 20 below.
    const double powerY = c.y() - 13.0;
    const double rangeY = c.y() - 2.0;
    const double arrowY = c.y() + 9.0;
    const double modelY = c.y() + 20.0;

    p.setPen(Lettering);
    drawLine(p, c.x(), powerY, powerText, fittedFont(powerText, 9.0, true, true, c.y(), powerY));
    drawLine(p, c.x(), rangeY, rangeText, fittedFont(rangeText, 9.0, false, true, c.y(), rangeY));

    // Direction of power flow: source on the left, load on the right.
    const double tail = c.x() - 16.0;
    const double tip = c.x() + 17.0;
    const double headLength = 8.0;
    const double headHalf = 4.5;
    p.setPen(QPen(Lettering, 2.0, Qt::SolidLine, Qt::FlatCap));
    // The flat-capped shaft ends one pixel inside the head's base, so shaft and head overlap with
    // no gap between them.
    p.drawLine(QPointF(tail, arrowY), QPointF(tip - headLength + 1.0, arrowY));
    QPainterPath head;
    head.moveTo(tip, arrowY);
    head.lineTo(tip - headLength, arrowY - headHalf);
    head.lineTo(tip - headLength, arrowY + headHalf);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(Lettering);
    p.drawPath(head);

    // Model number, its band letter in the band's colour.
    const QFont modelFont = fittedFont(modelText, 10.5, true, false, c.y(), modelY);
    const QFontMetricsF fm(modelFont);
    // With an accent, the last letter is split off and drawn after the digits in the accent
    // colour; without one, the whole model is drawn in the lettering colour.
    const QString digits = accent.isValid() ? modelText.chopped(1) : modelText;
    const QString band = accent.isValid() ? QString(letter) : QString();
    // Centring uses the width of the whole model, so digits and letter are centred as one string.
    double x = c.x() - fm.horizontalAdvance(modelText) / 2.0;
    const double baseline = modelY + fm.capHeight() / 2.0;
    p.setFont(modelFont);
    p.setPen(Lettering);
    p.drawText(QPointF(x, baseline), digits);
    x += fm.horizontalAdvance(digits);
    if (!band.isEmpty()) {
        p.setPen(accent);
        p.drawText(QPointF(x, baseline), band);
    }
}

} // namespace

// Any letter other than the six listed, including a null QChar, falls through to an invalid
// QColor, which callers test with isValid().
QColor BandAccentColor(QChar bandLetter)
{
    const struct
    {
        char16_t letter;
        QRgb colour;
    } accents[] = {
        {u'H', 0xE84A3C}, {u'A', 0xF2962E}, {u'B', 0xEED23A},
        {u'C', 0x4CC25A}, {u'D', 0x4A9AEE}, {u'E', 0xB878EE},
    };
    for (const auto &accent : accents) {
        if (bandLetter == accent.letter)
            return QColor(accent.colour);
    }
    return QColor();
}

QImage OnPanelLightGrey(const QImage &picture, QSize pixels, qreal devicePixelRatio)
{
    // RGB32 has no alpha, so wherever the picture is transparent the grey fill shows through.
    QImage canvas(pixels, QImage::Format_RGB32);
    canvas.setDevicePixelRatio(devicePixelRatio);
    canvas.fill(PanelLightGrey);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, picture);
    painter.end();
    return canvas;
}

QImage ElementImage(const QString &powerText, const QString &rangeText, const QString &modelText,
                    qreal devicePixelRatio)
{
    // The element is drawn on its own transparent layer first, so every pixel it touches is
    // known and can be kept off the key colour after it is laid on the grey.
    const QSize pixels = ElementImageSize * devicePixelRatio;
    // A premultiplied layer cleared to transparent leaves alpha 0 exactly where paintBody drew
    // nothing, which is how the loop below tells element pixels from background.
    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(devicePixelRatio);
    layer.fill(Qt::transparent);
    QPainter lp(&layer);
    paintBody(lp, powerText, rangeText, modelText);
    lp.end();

    QImage image = OnPanelLightGrey(layer, pixels, devicePixelRatio);
    // Only pixels the element covered are checked; background pixels keep the key colour so they
    // stay left out when the picture is turned.
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        QRgb *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(src[x]) != 0 && platform::bgrFromRgb(dst[x]) == ElementKeyColour)
                dst[x] = NearKeyGrey;
    }
    return image;
}
