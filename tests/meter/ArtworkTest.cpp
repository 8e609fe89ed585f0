#include "meter/Calibration.h"
#include "meter/ElementArt.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/PanelArt.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>

namespace {

constexpr QRgb KeyGrey = 0xFFC0C0C0;
const QSize FaceSize(305, 305);
constexpr double VisibleNeedleEnd = 133.0; // pixels from the pivot on a 305 face

int luminance(QRgb c)
{
    return qGray(c);
}

// Darkest pixel on a ray from the pivot between two radii, all in logical face pixels,
// sampled in the image's device pixels.
int darkestOnRay(const QImage &image, QPointF pivot, double angle, double r0, double r1)
{
    const double ratio = image.devicePixelRatio();
    const double a = angle * std::numbers::pi / 180.0;
    int darkest = 255;
    for (double r = r0; r <= r1; r += 0.25) {
        const int x = int(std::floor((pivot.x() + r * std::sin(a)) * ratio));
        const int y = int(std::floor((pivot.y() - r * std::cos(a)) * ratio));
        if (image.valid(x, y))
            darkest = std::min(darkest, luminance(image.pixel(x, y)));
    }
    return darkest;
}

const TickMark *majorTickOf(const std::vector<TickMark> &ticks, double value)
{
    for (const TickMark &t : ticks)
        if (t.major && t.value == value)
            return &t;
    return nullptr;
}

struct CatalogueTexts
{
    QString power, range, model;
};

std::vector<CatalogueTexts> allElementTexts()
{
    const char *ratings[] = {"5000", "2500", "1000", "500", "250", "100", "50", "25", "10", "5"};
    const char *letters[] = {"H", "A", "B", "C", "D", "E"};
    const char *ranges[] = {"2-30 MHz",    "25-60 MHz",   "50-125 MHz",
                            "100-250 MHz", "200-500 MHz", "400-1000 MHz"};
    std::vector<CatalogueTexts> texts;
    for (int l = 0; l < 6; ++l)
        for (const char *rating : ratings)
            texts.push_back({QString::fromLatin1(rating) + QStringLiteral(" Watts"),
                             QString::fromLatin1(ranges[l]),
                             QString::fromLatin1(rating) + QString::fromLatin1(letters[l])});
    return texts;
}

} // namespace

TEST(MeterFaceTicksTest, NumberedMarksSitWhereTheNeedleStopsOnEveryScale)
{
    const std::vector<TickMark> ticks = MeterFaceTicks(FaceSize);
    ASSERT_FALSE(ticks.empty());
    EXPECT_DOUBLE_EQ(ticks.front().angle, -51.0);
    EXPECT_DOUBLE_EQ(ticks.back().angle, 48.0);
    EXPECT_EQ(ticks.front().label50, QStringLiteral("0"));
    for (std::size_t i = 1; i < ticks.size(); ++i)
        EXPECT_LT(ticks[i - 1].angle, ticks[i].angle) << "tick " << i;

    // Each numbered mark carries three numbers; a needle showing any of them must stop on it.
    const struct
    {
        double value50;
        const char *label25, *label50, *label100;
    } marks[] = {{10, "5", "10", "20"},
                 {20, "10", "20", "40"},
                 {30, "15", "30", "60"},
                 {40, "20", "40", "80"},
                 {50, "25", "50", "100"}};
    for (const auto &m : marks) {
        SCOPED_TRACE(m.value50);
        const TickMark *t = majorTickOf(ticks, m.value50);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->label25, QString::fromLatin1(m.label25));
        EXPECT_EQ(t->label50, QString::fromLatin1(m.label50));
        EXPECT_EQ(t->label100, QString::fromLatin1(m.label100));
        EXPECT_DOUBLE_EQ(t->angle, NeedleAngle(FindNeedlePosition(m.value50 / 2, 1)));
        EXPECT_DOUBLE_EQ(t->angle, NeedleAngle(FindNeedlePosition(m.value50, 2)));
        EXPECT_DOUBLE_EQ(t->angle, NeedleAngle(FindNeedlePosition(m.value50 * 2, 3)));
        if (m.value50 < 50) {
            EXPECT_DOUBLE_EQ(t->angle, AngleOfScaleValue(m.value50));
        }
    }
    for (int16_t scale : {1, 2, 3})
        EXPECT_DOUBLE_EQ(ticks.front().angle, NeedleAngle(FindNeedlePosition(0, scale)));

    // The visible needle reaches across every tick, and the arc scales with the face.
    for (const TickMark &t : ticks) {
        EXPECT_GE(t.innerRadius, 110.0);
        EXPECT_LE(t.outerRadius, VisibleNeedleEnd);
    }
    const std::vector<TickMark> doubled = MeterFaceTicks(FaceSize * 2);
    ASSERT_EQ(doubled.size(), ticks.size());
    EXPECT_DOUBLE_EQ(doubled[3].angle, ticks[3].angle);
    EXPECT_DOUBLE_EQ(doubled[3].outerRadius, 2 * ticks[3].outerRadius);
}

TEST(MeterFaceImageTest, PrintedMarksLieOnTheirRaysAndNowhereBetween)
{
    const struct
    {
        const char *name;
        QSize size;
        qreal ratio;
    } faces[] = {{"305", FaceSize, 1.0}, {"305 at 2x", FaceSize, 2.0}, {"200", {200, 200}, 1.0}};
    for (const auto &face : faces) {
        SCOPED_TRACE(face.name);
        const QImage image = MeterFaceImage(face.size, face.ratio);
        ASSERT_EQ(image.size(), face.size * face.ratio);
        EXPECT_EQ(image.devicePixelRatio(), face.ratio);
        EXPECT_EQ(image.pixel(0, 0), KeyGrey);
        EXPECT_EQ(image.pixel(image.width() - 1, image.height() - 1), KeyGrey);

        const QPointF pivot = NeedlePivot(face.size);
        const std::vector<TickMark> ticks = MeterFaceTicks(face.size);
        const double s = face.size.width() / 305.0;
        for (std::size_t i = 0; i + 1 < ticks.size(); ++i) {
            const TickMark &t = ticks[i];
            if (!t.major)
                continue;
            // Beyond the minor ticks' reach only the numbered ticks are printed.
            const double r0 = ticks[i + 1].outerRadius + 1.0 * s;
            const double r1 = t.outerRadius - 1.0 * s;
            SCOPED_TRACE(t.value);
            EXPECT_LT(darkestOnRay(image, pivot, t.angle, r0, r1), 100);
            const double between = (t.angle + ticks[i + 1].angle) / 2.0;
            // Clear of the arc line the ticks stand on.
            const double aboveArc = ticks[i + 1].innerRadius + 1.5 * s;
            EXPECT_GT(darkestOnRay(image, pivot, between, aboveArc, t.outerRadius), 150);
        }
        // The last numbered mark (full scale) has no neighbour to the right.
        EXPECT_LT(darkestOnRay(image, pivot, ticks.back().angle, ticks.back().innerRadius + s,
                               ticks.back().outerRadius - s),
                  100);
        EXPECT_GT(darkestOnRay(image, pivot, ticks.back().angle + 2.5, ticks.back().innerRadius,
                               ticks.back().outerRadius),
                  150)
            << "the arc ends at full scale";
    }
}

namespace {

// Pairs of neighbouring pixels (across and down) whose brightness steps by more than `step`:
// the hard edges of print, which a picture blown up from fewer pixels blurs or doubles.
int hardEdges(const QImage &image, int step)
{
    int edges = 0;
    for (int y = 0; y + 1 < image.height(); ++y)
        for (int x = 0; x + 1 < image.width(); ++x) {
            const int here = qGray(image.pixel(x, y));
            edges += std::abs(here - qGray(image.pixel(x + 1, y))) > step;
            edges += std::abs(here - qGray(image.pixel(x, y + 1))) > step;
        }
    return edges;
}

} // namespace

TEST(MeterFaceImageTest, AtRatioTwoItHasTheDetailThatABlownUpFaceLacks)
{
    const QImage sharp = MeterFaceImage(FaceSize, 2.0);
    const QImage small = MeterFaceImage(FaceSize, 1.0);
    ASSERT_EQ(small, MeterFaceImage(FaceSize)) << "ratio 1 is the picture as ever";
    const QImage blocky = small.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
    const QImage soft = small.scaled(sharp.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Blown up by blocks, every edge stays where the small picture had it, two pixels long
    // per pixel; drawn at ratio 2, the ticks and figures are thinner and their edges finer,
    // so the face differs from the blocks in many pixels, not only at a few rims.
    int differing = 0;
    for (int y = 0; y < sharp.height(); ++y)
        for (int x = 0; x < sharp.width(); ++x)
            differing += std::abs(qGray(sharp.pixel(x, y)) - qGray(blocky.pixel(x, y))) > 48;
    EXPECT_GT(differing, 4000);
    // And it keeps the hard edges that smooth blowing up loses.
    const int sharpEdges = hardEdges(sharp, 96);
    const int softEdges = hardEdges(soft, 96);
    EXPECT_GT(sharpEdges, softEdges * 3 / 2) << sharpEdges << " against " << softEdges;
}

TEST(NeedleBitmapTest, ScaledForTheScreenByWholeDevicePixels)
{
    const PixelBuffer needle = NeedleBitmap();
    const auto samePixels = [](const PixelBuffer &a, const PixelBuffer &b) {
        return a.toImage() == b.toImage();
    };
    EXPECT_TRUE(samePixels(NeedleBitmap(1.0), needle));
    const PixelBuffer twice = NeedleBitmap(2.0);
    ASSERT_EQ(twice.width(), 22);
    ASSERT_EQ(twice.height(), 564);
    for (int y = 0; y < twice.height(); ++y)
        for (int x = 0; x < twice.width(); ++x)
            ASSERT_EQ(twice.pixel(x, y), needle.pixel(x / 2, y / 2)) << x << "," << y;
    // At 1.5 each needle pixel is a block one or two pixels wide, and nothing is blended.
    const PixelBuffer half = NeedleBitmap(1.5);
    EXPECT_EQ(half.width(), 17);
    EXPECT_EQ(half.height(), 423);
    QSet<uint32_t> colours;
    for (int y = 0; y < half.height(); ++y)
        for (int x = 0; x < half.width(); ++x)
            colours.insert(half.pixel(x, y));
    EXPECT_EQ(colours, (QSet<uint32_t>{NeedleKeyColour, 0x00808080, 0x00C0C0C0}));
}

TEST(ElementImageTest, GreyOnlyAroundTheBodyAndLetteringOnIt)
{
    for (const CatalogueTexts &texts : allElementTexts()) {
        SCOPED_TRACE(texts.model.toStdString());
        const QImage image = ElementImage(texts.power, texts.range, texts.model);
        ASSERT_EQ(image.size(), QSize(85, 82));
        const QPointF c = ElementBodyCentre;
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb px = image.pixel(x, y) | 0xFF000000;
                const double d = std::hypot(x + 0.5 - c.x(), y + 0.5 - c.y());
                if (d > ElementBodyRadius + 1.5) {
                    ASSERT_EQ(px, KeyGrey) << "outside the body at " << x << "," << y;
                }
                // The key colour would punch a hole in the turned reflected element.
                if (d < ElementBodyRadius) {
                    ASSERT_NE(px, KeyGrey) << "key colour inside the body at " << x << "," << y;
                }
                if (d < 28.0)
                    colours.insert(px);
            }
        }
        EXPECT_GT(colours.size(), 20);
    }
}

TEST(ElementImageTest, TextsAndTheArrowAreDrawn)
{
    const QImage image = ElementImage(QStringLiteral("25 Watts"), QStringLiteral("100-250 MHz"),
                                      QStringLiteral("25C"));
    const QImage withoutText =
        ElementImage(QString(), QString(), QStringLiteral("25C")); // arrow and model only
    const QImage otherBand = ElementImage(QStringLiteral("25 Watts"), QStringLiteral("100-250 MHz"),
                                          QStringLiteral("25D"));
    EXPECT_NE(image, withoutText);
    EXPECT_NE(image, otherBand);

    // Light lettering on the dark top: the arrow's head is on the right, so the column of
    // the arrow band (below the body's centre) holding the most light pixels lies right of
    // the band's middle.
    const QPointF c = ElementBodyCentre;
    int left = image.width(), right = -1, tallestColumn = -1, tallest = 0;
    for (int x = 0; x < image.width(); ++x) {
        int count = 0;
        for (int y = int(c.y()) + 4; y <= int(c.y()) + 14; ++y)
            if (luminance(image.pixel(x, y)) > 180 && std::hypot(x - c.x(), y - c.y()) < 28)
                ++count;
        if (count > 0) {
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (count > tallest) {
            tallest = count;
            tallestColumn = x;
        }
    }
    ASSERT_GT(right - left, 25) << "no arrow across the top";
    EXPECT_GT(tallestColumn, (left + right) / 2);
    EXPECT_GE(tallest, 5);
}

TEST(PanelArtTest, SocketCursorAndIcon)
{
    const QImage socket = EmptySocketImage();
    ASSERT_EQ(socket.size(), QSize(86, 87));
    for (QPoint corner : {QPoint(0, 0), QPoint(85, 0), QPoint(0, 86), QPoint(85, 86)})
        EXPECT_EQ(socket.pixel(corner), KeyGrey);
    EXPECT_LT(luminance(socket.pixel(43, 25)), 80) << "the socket's bore is dark";

    // A monochrome hand: opaque black or white, or fully transparent; the finger tip is the
    // hot spot, and the outline closes the white fill everywhere.
    const QImage cursor = HandCursorImage();
    ASSERT_EQ(cursor.size(), QSize(32, 32));
    EXPECT_EQ(HandCursorHotSpot(), QPoint(5, 0));
    EXPECT_EQ(qAlpha(cursor.pixel(HandCursorHotSpot())), 255);
    int white = 0;
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const QRgb px = cursor.pixel(x, y);
            if (qAlpha(px) == 0)
                continue;
            ASSERT_EQ(qAlpha(px), 255);
            ASSERT_TRUE(px == 0xFF000000 || px == 0xFFFFFFFF) << x << "," << y;
            if (px != 0xFFFFFFFF)
                continue;
            ++white;
            for (QPoint n :
                 {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                ASSERT_TRUE(cursor.valid(n) && qAlpha(cursor.pixel(n)) == 255)
                    << "white pixel " << x << "," << y << " touches transparency";
        }
    }
    EXPECT_GT(white, 100);

    for (int size : {16, 32, 48}) {
        const QImage icon = AppIconImage(size);
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
    EXPECT_EQ(StorageCaseBackground(QSize(465, 101)).pixel(100, 50), KeyGrey);
}
