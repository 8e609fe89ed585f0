#include "meter/ImageManipulation.h"
#include "meter/NeedleBitmap.h"
#include "meter/PixelBuffer.h"

#include <gtest/gtest.h>

#include <QImage>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr uint32_t Magenta = 0x00FF00FF;
constexpr uint32_t LightGrey = 0x00C0C0C0;
constexpr uint32_t Grey = 0x00808080;

// The rotate-and-compose rule written the plain way, as the oracle: every pixel of the working
// square that lies on the surface is mapped back into the source; the rest of the square is
// never looked at.
void referenceDraw(PixelBuffer &dest, int centreX, int centreY, const PixelBuffer &src,
                   uint32_t key, double degrees, int32_t flags)
{
    const int w = src.width();
    const int h = src.height();
    if (w <= 0 || h <= 0)
        return;
    const int n = int(std::nearbyint(std::sqrt(double(w) * w + double(h) * h) + 2));
    const int x0 = int(std::nearbyint(centreX - n / 2.0));
    const int y0 = int(std::nearbyint(centreY - n / 2.0));
    const double theta = degrees * 0.0174532925199433;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    for (int top = std::max(0, y0); top < std::min(dest.height(), y0 + n); ++top) {
        for (int left = std::max(0, x0); left < std::min(dest.width(), x0 + n); ++left) {
            const int x = left - x0;
            const int y = n - 1 - (top - y0); // square rows count from the bottom
            const double dx = x - n / 2.0;
            const double dy = y - n / 2.0;
            const double sx = dx * c - dy * s + w / 2.0;
            const double sy = dx * s + dy * c + h / 2.0;
            const double ix = std::floor(sx + 0.5);
            const double iy = std::floor(sy + 0.5);
            if (!(ix >= 0 && ix < w && iy >= 0 && iy < h))
                continue;
            const uint32_t colour = src.pixel(int(ix), h - 1 - int(iy));
            if ((flags & 1) && colour == key)
                continue;
            dest.setPixel(left, top, colour);
        }
    }
}

PixelBuffer patternedSurface(int width, int height)
{
    PixelBuffer surface(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            surface.setPixel(x, y,
                             uint32_t((x * 7 + y * 3) & 0xFF) | (uint32_t((x * y) & 0xFF) << 8) |
                                 (uint32_t((x + 2 * y) & 0xFF) << 16));
    return surface;
}

// An 85 x 82 picture like an element's: light grey around a body with a label, a lopsided
// tab and colours one step away from the key in each byte.
PixelBuffer elementLikePicture()
{
    PixelBuffer picture(85, 82, LightGrey);
    for (int y = 6; y < 76; ++y)
        for (int x = 10; x < 70; ++x)
            picture.setPixel(x, y, 0x00202020 + uint32_t(x + y));
    for (int y = 30; y < 40; ++y)
        for (int x = 70; x < 84; ++x)
            picture.setPixel(x, y, 0x000000C0);
    for (int x = 20; x < 60; x += 3)
        picture.setPixel(x, 20, 0x00FFFFFF);
    picture.setPixel(40, 50, LightGrey); // a key pixel inside the body
    // Pixels that differ from the key in one byte each: red, green, blue.
    picture.setPixel(41, 50, 0x00C0C0C1);
    picture.setPixel(42, 50, 0x00C0C1C0);
    picture.setPixel(0, 81, 0x00C1C0C0);
    return picture;
}

QString firstDifference(const PixelBuffer &a, const PixelBuffer &b)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 vs %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 6, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 6, 16, QLatin1Char('0'));
    return QString();
}

void expectMatchesReference(const PixelBuffer &background, int cx, int cy,
                            const PixelBuffer &source, uint32_t key, double degrees, int32_t flags)
{
    PixelBuffer expected = background;
    referenceDraw(expected, cx, cy, source, key, degrees, flags);
    PixelBuffer actual = background;
    QRect touched;
    DrawRotatedImage(actual, cx, cy, &source, key, degrees, flags, &touched);
    ASSERT_TRUE(actual == expected)
        << "angle " << degrees << " centre " << cx << "," << cy << " first difference "
        << firstDifference(actual, expected).toStdString();
    // Restoring the touched area removes the drawing completely.
    actual.copyArea(background, touched);
    ASSERT_TRUE(actual == background) << "angle " << degrees << " touched area too small";
}

TEST(PixelBufferTest, RowsBottomUpPaddedAndBlueGreenRed)
{
    PixelBuffer buffer(11, 3, 0x00010203);
    EXPECT_EQ(buffer.stride(), 36);
    EXPECT_EQ(PixelBuffer(4, 1).stride(), 12);
    buffer.setPixel(1, 0, 0x00AABBCC); // top row on screen
    const uint8_t *top = buffer.storedRow(2) + 3;
    EXPECT_EQ(top[0], 0xAA);
    EXPECT_EQ(top[1], 0xBB);
    EXPECT_EQ(top[2], 0xCC);
    EXPECT_EQ(buffer.pixel(1, 0), 0x00AABBCCu);
    EXPECT_EQ(buffer.pixel(10, 2), 0x00010203u);
    EXPECT_EQ(buffer.storedRow(0)[0], 0x01); // blue byte of the fill
}

TEST(PixelBufferTest, QImageRoundTripKeepsOrientationAndColours)
{
    QImage image(5, 3, QImage::Format_RGB32);
    image.fill(Qt::black);
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(4, 2, qRgb(0, 0, 255));
    const PixelBuffer buffer = PixelBuffer::fromImage(image);
    EXPECT_EQ(buffer.pixel(0, 0), 0x000000FFu); // red is the low byte
    EXPECT_EQ(buffer.pixel(4, 2), 0x00FF0000u);
    EXPECT_EQ(buffer.toImage(), image);
    EXPECT_EQ(buffer.toImage(QImage::Format_RGB888).pixel(4, 2), qRgb(0, 0, 255));
    EXPECT_TRUE(PixelBuffer::fromImage(QImage()).isEmpty());
}

TEST(PixelBufferTest, KeyBoxIsForgottenWhenPixelsChange)
{
    PixelBuffer buffer(6, 4, Magenta);
    EXPECT_TRUE(buffer.boxOfNonKeyPixels(Magenta).isEmpty());
    buffer.setPixel(2, 0, Grey); // top row on screen: stored row 3
    EXPECT_EQ(buffer.boxOfNonKeyPixels(Magenta), QRect(2, 3, 1, 1));
    buffer.setPixel(4, 3, Grey);
    EXPECT_EQ(buffer.boxOfNonKeyPixels(Magenta), QRect(QPoint(2, 0), QPoint(4, 3)));
    EXPECT_EQ(buffer.boxOfNonKeyPixels(Grey), QRect(0, 0, 6, 4));
}

TEST(NeedleBitmapTest, EveryPixel)
{
    const PixelBuffer needle = NeedleBitmap();
    ASSERT_EQ(needle.width(), 11);
    ASSERT_EQ(needle.height(), 282);
    for (int y = 0; y < 282; ++y) {
        for (int x = 0; x < 11; ++x) {
            uint32_t expected = Magenta;
            if (y == 7 && x == 5)
                expected = Grey;
            else if (y > 7 && y <= 120 && x >= 4 && x <= 6)
                expected = (x == 5 && y < 119) ? Grey : LightGrey;
            ASSERT_EQ(needle.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DrawRotatedImageTest, AngleZeroCopiesTheSourceAtTheCentre)
{
    PixelBuffer source(5, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, uint32_t(0x00100000 * (x + 1) + 0x10 * (y + 1)));
    const PixelBuffer background(40, 40, 0x00333333);
    PixelBuffer surface = background;
    DrawRotatedImage(surface, 20, 20, &source, Magenta, 0.0, 3);
    // The centre pixel (2, 3) lands just above and left of the centre point.
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool inBlock = x >= 17 && x < 22 && y >= 16 && y < 23;
            const uint32_t expected = inBlock ? source.pixel(x - 17, y - 16) : 0x00333333;
            ASSERT_EQ(surface.pixel(x, y), expected) << x << "," << y;
        }
    }
}

TEST(DrawRotatedImageTest, NinetyDegreesTurnsClockwise)
{
    // Odd sides and an odd working square keep every sample point off a pixel boundary,
    // so the quarter turn is a clean one.
    PixelBuffer source(5, 7);
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, uint32_t(0x00010000 * (x + 1) + (y + 1)));
    const uint32_t back = 0x00777777;
    PixelBuffer surface(30, 30, back);
    DrawRotatedImage(surface, 15, 15, &source, Magenta, 90.0, 3);

    int left = 30, top = 30, right = -1, bottom = -1;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x)
            if (surface.pixel(x, y) != back) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_EQ(right - left + 1, 7);
    ASSERT_EQ(bottom - top + 1, 5);
    // The source's top row becomes the right-hand column, its left column the top row.
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(surface.pixel(left + 6 - y, top + x), source.pixel(x, y)) << x << "," << y;
}

TEST(DrawRotatedImageTest, KeyColourIsLeftOutOnlyWithFlagBitZero)
{
    const PixelBuffer needle = NeedleBitmap();
    const uint32_t back = 0x00102030;
    for (int32_t flags : {0, 1, 2, 3}) {
        PixelBuffer surface(40, 300, back);
        DrawRotatedImage(surface, 20, 150, &needle, Magenta, 0.0, flags);
        int greys = 0, lightGreys = 0, magentas = 0;
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 40; ++x) {
                const uint32_t p = surface.pixel(x, y);
                greys += p == Grey;
                lightGreys += p == LightGrey;
                magentas += p == Magenta;
            }
        // Grey: the tip and the middle column down to row 118; light grey: both sides and
        // the two base rows' middle pixels.
        EXPECT_EQ(greys, 1 + 111) << flags;
        EXPECT_EQ(lightGreys, 2 * 113 + 2) << flags;
        EXPECT_EQ(magentas, (flags & 1) ? 0 : 11 * 282 - 340) << flags;
    }

    // The key is matched byte for byte in the 0x00BBGGRR layout, not with red and blue swapped.
    PixelBuffer source(2, 1);
    source.setPixel(0, 0, 0x000080FF);
    source.setPixel(1, 0, 0x00FF8000);
    PixelBuffer surface(10, 10, 0);
    DrawRotatedImage(surface, 5, 5, &source, 0x000080FF, 0.0, 3);
    int swapped = 0, keyed = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            swapped += surface.pixel(x, y) == 0x00FF8000;
            keyed += surface.pixel(x, y) == 0x000080FF;
        }
    EXPECT_EQ(swapped, 1);
    EXPECT_EQ(keyed, 0);
}

TEST(DrawRotatedImageTest, NothingToDrawLeavesTheSurfaceAlone)
{
    const PixelBuffer background = patternedSurface(50, 50);
    PixelBuffer surface = background;
    const PixelBuffer empty;
    QRect touched(1, 1, 5, 5);
    DrawRotatedImage(surface, 25, 25, nullptr, Magenta, 10.0, 3, &touched);
    DrawRotatedImage(surface, 25, 25, &empty, Magenta, 10.0, 3);
    EXPECT_TRUE(surface == background);
    EXPECT_TRUE(touched.isEmpty());
    const PixelBuffer allKey(9, 9, Magenta);
    DrawRotatedImage(surface, 25, 25, &allKey, Magenta, 10.0, 3);
    EXPECT_TRUE(surface == background);
    // An angle that is not a number maps no point into the source.
    const PixelBuffer needle = NeedleBitmap();
    for (double angle : {std::nan(""), HUGE_VAL, -HUGE_VAL})
        DrawRotatedImage(surface, 25, 25, &needle, Magenta, angle, 3);
    EXPECT_TRUE(surface == background);
}

TEST(DrawRotatedImageTest, PartlyOrWhollyOffTheSurfaceMatchesTheReference)
{
    const PixelBuffer needle = NeedleBitmap();
    const PixelBuffer background = patternedSurface(120, 90);
    const QPoint centres[] = {{0, 0},    {119, 89}, {-60, 45},    {180, 45},    {60, -100},
                              {60, 200}, {5, 85},   {-500, -500}, {-141, -141}, {259, 230}};
    for (const QPoint &centre : centres)
        for (double angle : {-135.0, -51.5, 0.0, 33.3, 90.0, 180.0})
            expectMatchesReference(background, centre.x(), centre.y(), needle, Magenta, angle, 3);

    // Centres at the ends of the integer range reach nowhere near the surface.
    PixelBuffer surface = background;
    for (int far : {INT_MIN, INT_MAX})
        for (double angle : {0.0, 30.0}) {
            DrawRotatedImage(surface, far, 40, &needle, Magenta, angle, 3);
            DrawRotatedImage(surface, 40, far, &needle, Magenta, angle, 3);
        }
    EXPECT_TRUE(surface == background);
}

TEST(DrawRotatedImageTest, NeedleMatchesReferenceAtEveryHalfDegree)
{
    const PixelBuffer needle = NeedleBitmap();
    const PixelBuffer face = patternedSurface(305, 305);
    for (int step = -360; step <= 360; ++step)
        expectMatchesReference(face, 152, 223, needle, Magenta, step * 0.5, 3);
}

TEST(DrawRotatedImageTest, ElementPictureMatchesReferenceAtEveryHalfDegree)
{
    const PixelBuffer element = elementLikePicture();
    const PixelBuffer surface = patternedSurface(140, 130);
    for (int step = -360; step <= 360; ++step)
        expectMatchesReference(surface, 70, 64, element, LightGrey, step * 0.5, 3);
    // Without the key the whole picture is copied.
    for (double angle : {-45.0, 0.0, 12.5, 90.0})
        expectMatchesReference(surface, 63, 70, element, LightGrey, angle, 0);
}

TEST(DrawRotatedImageTest, VeryWidePictureMatchesReference)
{
    // A working square and rows of cells wider than 16-bit coordinates can hold.
    PixelBuffer strip(32770, 3, LightGrey);
    for (int x = 0; x < 32770; x += 7)
        strip.setPixel(x, x % 3, 0x00112233 + uint32_t(x));
    const PixelBuffer surface = patternedSurface(60, 50);
    for (double angle : {0.0, 0.3, 45.0, 90.0, 179.9})
        expectMatchesReference(surface, 30, 25, strip, LightGrey, angle, 3);
    PixelBuffer drawn = surface;
    DrawRotatedImage(drawn, 30, 25, &strip, LightGrey, 0.3, 3);
    EXPECT_FALSE(drawn == surface);
}

TEST(DrawRotatedImageTest, ChangedSourceIsNotDrawnFromAStaleBox)
{
    PixelBuffer needle = NeedleBitmap();
    const PixelBuffer face = patternedSurface(305, 305);
    PixelBuffer surface = face;
    DrawRotatedImage(surface, 152, 223, &needle, Magenta, 20.0, 3);
    needle.setPixel(1, 270, 0x00000000);
    expectMatchesReference(face, 152, 223, needle, Magenta, 20.0, 3);
}

TEST(DrawRotatedImageTest, PictureDrawnAgainAtAnAngleMatchesItsFirstDraw)
{
    // A picture drawn again at an angle is drawn from what was worked out the first time: in
    // either order over the table it must give the very bytes of a picture never drawn
    // before, also about other centres (partly off the surface). Close angles (0 and 1e-9,
    // 30 and 30.25) are told apart.
    const double angles[] = {-51.5, 0.0,  -0.0,  0.5,   1e-9,   30.0,  30.25,
                             48.0,  90.0, 179.5, 180.0, -135.0, 359.5, 720.0};
    const PixelBuffer face = patternedSurface(305, 305);
    const QPoint centres[] = {{152, 223}, {20, 280}, {300, 10}};
    const PixelBuffer needle = NeedleBitmap();
    for (const QPoint &centre : centres) {
        std::vector<PixelBuffer> firstDraws;
        for (double angle : angles) {
            const PixelBuffer neverDrawn = NeedleBitmap();
            firstDraws.push_back(face);
            DrawRotatedImage(firstDraws.back(), centre.x(), centre.y(), &neverDrawn, Magenta, angle,
                             3);
        }
        for (bool backwards : {false, true}) {
            for (std::size_t i = 0; i < std::size(angles); ++i) {
                const std::size_t k = backwards ? std::size(angles) - 1 - i : i;
                PixelBuffer again = face;
                DrawRotatedImage(again, centre.x(), centre.y(), &needle, Magenta, angles[k], 3);
                ASSERT_TRUE(again == firstDraws[k])
                    << "angle " << angles[k] << " centre " << centre.x() << "," << centre.y();
            }
        }
    }
}

TEST(DrawRotatedImageTest, ChangedPictureIsNotDrawnFromAnEarlierTurn)
{
    const PixelBuffer surface = patternedSurface(140, 130);
    PixelBuffer element = elementLikePicture();
    PixelBuffer drawn = surface;
    DrawRotatedImage(drawn, 70, 64, &element, LightGrey, 33.0, 3);

    // A copy draws from what the original worked out until the copy is changed.
    PixelBuffer copy = element;
    expectMatchesReference(surface, 70, 64, copy, LightGrey, 33.0, 3);
    copy.setPixel(30, 30, 0x00FF0000); // inside the box: same box, new colour
    copy.setPixel(40, 50, 0x00123456); // a hole inside the body filled
    copy.setPixel(20, 40, LightGrey);  // and a new one opened
    expectMatchesReference(surface, 70, 64, copy, LightGrey, 33.0, 3);
    expectMatchesReference(surface, 70, 64, element, LightGrey, 33.0, 3);

    // A change written through the stored bytes.
    element.storedRow(40)[30 * 3] = 0x7F;
    expectMatchesReference(surface, 70, 64, element, LightGrey, 33.0, 3);

    // Another key colour, or the key off, at an angle already drawn.
    expectMatchesReference(surface, 70, 64, element, 0x00202060, 33.0, 3);
    expectMatchesReference(surface, 70, 64, element, LightGrey, 33.0, 0);
    expectMatchesReference(surface, 70, 64, element, LightGrey, 33.0, 3);
}

} // namespace
