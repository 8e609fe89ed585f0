#include "meter/ImageManipulation.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

namespace {

// Range of x (as reals) for which slope * x + offset lies in [low, high]; false when none.
// A level line either holds for every x or for none.
bool solveSpan(double slope, double offset, double low, double high, double &from, double &to)
{
    if (slope == 0.0) {
        if (offset < low || offset > high)
            return false;
        from = -HUGE_VAL;
        to = HUGE_VAL;
        return true;
    }
    double a = (low - offset) / slope;
    double b = (high - offset) / slope;
    if (a > b)
        std::swap(a, b);
    from = a;
    to = b;
    return true;
}

} // namespace

void DrawRotatedImage(PixelBuffer &dest, int CentreX, int CentreY, const PixelBuffer *source,
                      uint32_t KeyColour, double AngleDegrees, int32_t Flags, QRect *touchedArea)
{
    if (touchedArea)
        *touchedArea = QRect();
    if (!source || source->isEmpty() || dest.isEmpty())
        return;

    const uint8_t keyRed = uint8_t(KeyColour);
    const uint8_t keyGreen = uint8_t(KeyColour >> 8);
    const uint8_t keyBlue = uint8_t(KeyColour >> 16);
    const bool keyed = (Flags & 1) != 0;

    const int w = source->width();
    const int h = source->height();
    const int n = int(platform::roundHalfEven(std::sqrt(double(w) * w + double(h) * h) + 2));
    const int x0 = int(platform::roundHalfEven(CentreX - n / 2.0));
    const int y0 = int(platform::roundHalfEven(CentreY - n / 2.0));

    // Only source pixels that can be copied matter: with the key on, the box of the
    // picture's other pixels; everything else maps to "leave the surface alone".
    const QRect box = keyed ? source->boxOfNonKeyPixels(KeyColour) : source->rect();
    if (box.isEmpty())
        return;

    const double theta = AngleDegrees * 0.0174532925199433;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double halfN = n / 2.0;
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;

    // Square rows count from the bottom; square row y is surface row y0 + n - 1 - y from
    // the top, stored row destH - y0 - n + y. Clip the square to the surface.
    const int destW = dest.width();
    const int destH = dest.height();
    int xFirst = std::max(0, -x0);
    int xLast = std::min(n - 1, destW - 1 - x0);
    int yFirst = std::max(0, y0 + n - destH);
    int yLast = std::min(n - 1, y0 + n - 1);
    if (xFirst > xLast || yFirst > yLast)
        return;

    // The box, widened by half a pixel for the rounding plus a safety margin, as a range of
    // source coordinates. Spans found from it are conservative; each pixel inside a span is
    // still decided by the exact mapping below.
    constexpr double margin = 0.25;
    const double sxLow = box.left() - 0.5 - margin;
    const double sxHigh = box.right() + 0.5 + margin;
    const double syLow = box.top() - 0.5 - margin; // box is in stored coordinates
    const double syHigh = box.bottom() + 0.5 + margin;

    // Rows the turned box can reach: its corners mapped back into the square.
    double dyMin = HUGE_VAL, dyMax = -HUGE_VAL;
    for (double sx : {sxLow, sxHigh}) {
        for (double sy : {syLow, syHigh}) {
            const double dy = -(sx - halfW) * s + (sy - halfH) * c;
            dyMin = std::min(dyMin, dy);
            dyMax = std::max(dyMax, dy);
        }
    }
    yFirst = std::max(yFirst, int(std::max(-1.0, std::floor(dyMin + halfN) - 1)));
    yLast = std::min(yLast, int(std::min(double(n), std::ceil(dyMax + halfN) + 1)));

    const uint8_t *sourceBits = source->bits();
    const int sourceStride = source->stride();
    int touchedLeft = destW, touchedRight = -1, touchedTop = destH, touchedBottom = -1;

    for (int y = yFirst; y <= yLast; ++y) {
        const double dy = y - halfN;
        const double dyS = dy * s;
        const double dyC = dy * c;
        // sx = c * x + (-halfN * c - dy * s + halfW), sy = s * x + (-halfN * s + dy * c + halfH)
        double fromX, toX, fromY, toY;
        if (!solveSpan(c, -halfN * c - dyS + halfW, sxLow, sxHigh, fromX, toX) ||
            !solveSpan(s, -halfN * s + dyC + halfH, syLow, syHigh, fromY, toY))
            continue;
        const double from = std::max({fromX, fromY, double(xFirst)});
        const double to = std::min({toX, toY, double(xLast)});
        if (from > to)
            continue;
        const int xs = std::max(xFirst, int(std::floor(from)) - 1);
        const int xe = std::min(xLast, int(std::ceil(to)) + 1);

        uint8_t *destRow = dest.storedRow(destH - y0 - n + y);
        for (int x = xs; x <= xe; ++x) {
            const double dx = x - halfN;
            const double sx = dx * c - dyS + halfW;
            const double sy = dx * s + dyC + halfH;
            const double fx = std::floor(sx + 0.5);
            const double fy = std::floor(sy + 0.5);
            if (!(fx >= 0 && fx < w && fy >= 0 && fy < h))
                continue;
            const uint8_t *p = sourceBits + std::ptrdiff_t(fy) * sourceStride + int(fx) * 3;
            if (keyed && p[0] == keyBlue && p[1] == keyGreen && p[2] == keyRed)
                continue;
            uint8_t *q = destRow + (x0 + x) * 3;
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
        touchedLeft = std::min(touchedLeft, x0 + xs);
        touchedRight = std::max(touchedRight, x0 + xe);
        const int screenRow = y0 + n - 1 - y;
        touchedTop = std::min(touchedTop, screenRow);
        touchedBottom = std::max(touchedBottom, screenRow);
    }

    if (touchedArea && touchedRight >= 0)
        *touchedArea = QRect(QPoint(touchedLeft, touchedTop), QPoint(touchedRight, touchedBottom));
}
