#include "meter/ImageManipulation.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// floor() and ceil() for values well inside the int range, as the integer they would give.
inline int floorToInt(double v)
{
    const int i = int(v);
    return i - (v < i);
}

inline int ceilToInt(double v)
{
    const int i = int(v);
    return i + (v > i);
}

// Along a square row the source coordinate slope * x + base + perRow * dy stays inside
// [low, high] for x between two bounds linear in dy: from + step * dy to to + step * dy.
// A level coordinate (slope 0) does not bound x; it narrows the rows [dyMin, dyMax] instead.
struct RowBounds
{
    double from = -HUGE_VAL;
    double to = HUGE_VAL;
    double step = 0;

    RowBounds(double slope, double base, double perRow, double low, double high, double &dyMin,
              double &dyMax)
    {
        if (slope != 0.0) {
            from = ((slope > 0 ? low : high) - base) / slope;
            to = ((slope > 0 ? high : low) - base) / slope;
            step = -perRow / slope;
        } else if (perRow != 0.0) {
            double a = (low - base) / perRow;
            double b = (high - base) / perRow;
            if (a > b)
                std::swap(a, b);
            dyMin = std::max(dyMin, a);
            dyMax = std::min(dyMax, b);
        } else if (base < low || base > high) {
            dyMax = -HUGE_VAL;
        }
    }
};

#if defined(__SSE2__)
// Truncation of two pairs of values as [a0, a1, b0, b1].
inline __m128i truncatePairs(__m128d a, __m128d b)
{
    return _mm_unpacklo_epi64(_mm_cvttpd_epi32(a), _mm_cvttpd_epi32(b));
}

// floor() of two pairs of values as [floor(a0), floor(a1), floor(b0), floor(b1)].
inline __m128i floorPairs(__m128d a, __m128d b)
{
    const __m128i ta = _mm_cvttpd_epi32(a);
    const __m128i tb = _mm_cvttpd_epi32(b);
    // Truncation went up for negative non-integers: take one off there (a true mask is -1).
    const __m128d overA = _mm_cmplt_pd(a, _mm_cvtepi32_pd(ta));
    const __m128d overB = _mm_cmplt_pd(b, _mm_cvtepi32_pd(tb));
    const __m128 over =
        _mm_shuffle_ps(_mm_castpd_ps(overA), _mm_castpd_ps(overB), _MM_SHUFFLE(2, 0, 2, 0));
    return _mm_add_epi32(_mm_unpacklo_epi64(ta, tb), _mm_castps_si128(over));
}
#endif

// The side of the working square for a w x h source.
int workingSquareSide(int w, int h)
{
    return int(platform::roundHalfEven(std::sqrt(double(w) * w + double(h) * h) + 2));
}

} // namespace

bool TurnsOnWholePixels(QSize sourceSize)
{
    const int w = sourceSize.width();
    const int h = sourceSize.height();
    const int n = workingSquareSide(w, h);
    return w % 2 == n % 2 && h % 2 == n % 2;
}

void DrawRotatedImage(PixelBuffer &dest, int CentreX, int CentreY, const PixelBuffer *source,
                      uint32_t KeyColour, double AngleDegrees, int32_t Flags, QRect *touchedArea)
{
    if (touchedArea)
        *touchedArea = QRect();
    if (!source || source->isEmpty() || dest.isEmpty())
        return;

    const bool keyed = (Flags & 1) != 0;
    const int w = source->width();
    const int h = source->height();
    const int n = workingSquareSide(w, h);
    const long long left = platform::roundHalfEven(CentreX - n / 2.0);
    const long long top = platform::roundHalfEven(CentreY - n / 2.0);
    // A square wholly off the surface touches nothing (and keeps the sums below in range).
    if (left + n <= 0 || top + n <= 0 || left >= dest.width() || top >= dest.height())
        return;
    const int x0 = int(left);
    const int y0 = int(top);

    // Only source pixels that can be copied matter: with the key on, the box of the
    // picture's other pixels; every other source point leaves the surface alone.
    const KeyedPixels &pixels = source->keyedPixels(keyed, KeyColour);
    if (pixels.box.isEmpty())
        return;
    const int boxLeft = pixels.box.left(), boxRight = pixels.box.right();
    const int boxBottom = pixels.box.top(), boxTop = pixels.box.bottom(); // stored coordinates

    const double theta = AngleDegrees * 0.0174532925199433;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    if (!std::isfinite(c) || !std::isfinite(s)) // no source point lies inside the source
        return;
    const double halfN = n / 2.0;
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;

    // Square rows count from the bottom; square row y is surface row y0 + n - 1 - y from
    // the top, stored row destH - y0 - n + y. Clip the square to the surface.
    const int destW = dest.width();
    const int destH = dest.height();
    const int xFirst = std::max(0, -x0);
    const int xLast = std::min(n - 1, destW - 1 - x0);
    int yFirst = std::max(0, y0 + n - destH);
    int yLast = std::min(n - 1, y0 + n - 1);
    if (xFirst > xLast || yFirst > yLast)
        return;

    uint8_t *destBits = dest.bits();
    const std::ptrdiff_t destStride = dest.stride();
    auto rowStart = [&](int y) { return destBits + (destH - y0 - n + y) * destStride; };
    auto put = [](uint32_t cell, uint8_t *q) {
        if (cell & KeyedPixels::Copy) {
            q[0] = uint8_t(cell);
            q[1] = uint8_t(cell >> 8);
            q[2] = uint8_t(cell >> 16);
        }
    };
    // Source pixel (ix, iy) is cell (ix - boxLeft + 1, iy - boxBottom + 1).
    const uint32_t *cells = pixels.cells.data();
    const int cellStride = pixels.cellStride;
    // Largest cell coordinates of the box with its transparent border.
    const int cellColumns = boxRight - boxLeft + 2;
    const int cellRows = boxTop - boxBottom + 2;
    int spanLeft = xLast + 1, spanRight = -1, rowFirst = -1, rowLast = -1;

    if (c == 1.0 && s == 0.0) {
        // Unturned: every term of the mapping is a multiple of one half and small, so it is
        // computed exactly and reduces to a shift by whole pixels.
        const int shiftX = int(std::floor(halfW + 0.5 - halfN));
        const int shiftY = int(std::floor(halfH + 0.5 - halfN));
        const int xs = std::max(xFirst, boxLeft - shiftX);
        const int xe = std::min(xLast, boxRight - shiftX);
        const int ys = std::max(yFirst, boxBottom - shiftY);
        const int ye = std::min(yLast, boxTop - shiftY);
        if (xs > xe || ys > ye)
            return;
        for (int y = ys; y <= ye; ++y) {
            const uint32_t *from = cells + std::ptrdiff_t(y + shiftY - boxBottom + 1) * cellStride;
            uint8_t *to = rowStart(y);
            for (int x = xs; x <= xe; ++x)
                put(from[x + shiftX - boxLeft + 1], to + (x0 + x) * 3);
        }
        spanLeft = xs;
        spanRight = xe;
        rowFirst = ys;
        rowLast = ye;
    } else {
        // Spans are found from the box widened by half a pixel for the rounding and a margin
        // far above the rounding error of the mapping, so they are conservative: each pixel
        // inside a span is still decided by the exact mapping, and lands at worst on the
        // transparent border of the cells.
        constexpr double margin = 1e-6;
        const double sxLow = boxLeft - 0.5 - margin;
        const double sxHigh = boxRight + 0.5 + margin;
        const double syLow = boxBottom - 0.5 - margin;
        const double syHigh = boxTop + 0.5 + margin;

        // Rows the turned box can reach: its corners mapped back into the square.
        double dyMin = HUGE_VAL, dyMax = -HUGE_VAL;
        for (double sx : {sxLow, sxHigh}) {
            for (double sy : {syLow, syHigh}) {
                const double dy = -(sx - halfW) * s + (sy - halfH) * c;
                dyMin = std::min(dyMin, dy - 1);
                dyMax = std::max(dyMax, dy + 1);
            }
        }
        // Along square row y (dy = y - halfN) the source point moves linearly with x:
        //   sx = c * x + (halfW - halfN * c) - s * dy,  sy = s * x + (halfH - halfN * s) + c * dy.
        const RowBounds alongX(c, halfW - halfN * c, -s, sxLow, sxHigh, dyMin, dyMax);
        const RowBounds alongY(s, halfH - halfN * s, c, syLow, syHigh, dyMin, dyMax);
        if (!(dyMin <= dyMax))
            return;
        yFirst = std::max(yFirst, int(std::max(-1.0, std::ceil(dyMin + halfN))));
        yLast = std::min(yLast, int(std::min(double(n), std::floor(dyMax + halfN))));

#if defined(__SSE2__) && defined(__x86_64__)
        // Two pixels at a time, with the very same operations in the same order; cell
        // coordinates are then small enough for 16-bit lanes.
        const bool pairs = cellStride < 32768 && cellRows < 32768;
        const __m128d vc = _mm_set1_pd(c), vs = _mm_set1_pd(s);
        const __m128d vHalfW = _mm_set1_pd(halfW), vHalfH = _mm_set1_pd(halfH);
        const __m128d vHalf = _mm_set1_pd(0.5), vTwo = _mm_set1_pd(2.0), vFour = _mm_set1_pd(4.0);
        const __m128d vLanes = _mm_set_pd(1.0, 0.0);
        const __m128i vCellBase =
            _mm_setr_epi32(boxLeft - 1, boxLeft - 1, boxBottom - 1, boxBottom - 1);
        const __m128i vCellLimit = _mm_setr_epi32(cellColumns, cellColumns, cellRows, cellRows);
        const __m128i vZero = _mm_setzero_si128();
        // With the box clear of the source's left and bottom edges, a negative sample point
        // is outside the box whether it is rounded down or toward zero.
        const bool towardZero = boxLeft >= 1 && boxBottom >= 1;
        const __m128i vIndexWeights =
            _mm_setr_epi16(1, int16_t(cellStride), 1, int16_t(cellStride), 0, 0, 0, 0);
#endif
        double dy = yFirst - halfN; // exact: whole and half numbers
        for (int y = yFirst; y <= yLast; ++y, dy += 1.0) {
            const double from = std::max(std::max(double(xFirst), alongX.from + alongX.step * dy),
                                         alongY.from + alongY.step * dy);
            const double to = std::min(std::min(double(xLast), alongX.to + alongX.step * dy),
                                       alongY.to + alongY.step * dy);
            if (!(from <= to))
                continue;
            const int xs = ceilToInt(from);
            const int xe = floorToInt(to);
            if (xs > xe)
                continue;
            spanLeft = std::min(spanLeft, xs);
            spanRight = std::max(spanRight, xe);
            if (rowFirst < 0)
                rowFirst = y;
            rowLast = y;

            uint8_t *row = rowStart(y);
            const double dyS = dy * s;
            const double dyC = dy * c;
            int x = xs;
            double dx = xs - halfN; // exact
#if defined(__SSE2__) && defined(__x86_64__)
            if (pairs) {
                const __m128d vdyS = _mm_set1_pd(dyS), vdyC = _mm_set1_pd(dyC);
                __m128d vdx = _mm_add_pd(_mm_set1_pd(dx), vLanes);
                // Cell index of a pair of pixels, and a bit mask (1: first, 2: second) of
                // those whose cells are outside the box.
                auto pair = [&](__m128d vdx, uint64_t &index) {
                    const __m128d tx = _mm_add_pd(
                        _mm_add_pd(_mm_sub_pd(_mm_mul_pd(vdx, vc), vdyS), vHalfW), vHalf);
                    const __m128d ty = _mm_add_pd(
                        _mm_add_pd(_mm_add_pd(_mm_mul_pd(vdx, vs), vdyC), vHalfH), vHalf);
                    // Cell coordinates [x0, x1, y0, y1], each checked against the box.
                    const __m128i cell = _mm_sub_epi32(
                        towardZero ? truncatePairs(tx, ty) : floorPairs(tx, ty), vCellBase);
                    const int outside = _mm_movemask_ps(_mm_castsi128_ps(_mm_or_si128(
                        _mm_cmplt_epi32(cell, vZero), _mm_cmpgt_epi32(cell, vCellLimit))));
                    // x + y * cellStride of both pixels, from 16-bit pairs [x0, y0, x1, y1].
                    const __m128i packed =
                        _mm_shufflelo_epi16(_mm_packs_epi32(cell, cell), _MM_SHUFFLE(3, 1, 2, 0));
                    index = uint64_t(_mm_cvtsi128_si64(_mm_madd_epi16(packed, vIndexWeights)));
                    return (outside | (outside >> 2)) & 3;
                };
                for (; x <= xe; x += 4) {
                    uint64_t first, second;
                    const int outFirst = pair(vdx, first);
                    const int outSecond = pair(_mm_add_pd(vdx, vTwo), second);
                    vdx = _mm_add_pd(vdx, vFour);
                    uint8_t *q = row + std::ptrdiff_t(x0 + x) * 3;
                    const int left = xe - x; // pixels after the first one
                    if (!(outFirst & 1))
                        put(cells[uint32_t(first)], q);
                    if (left >= 1 && !(outFirst & 2))
                        put(cells[uint32_t(first >> 32)], q + 3);
                    if (left >= 2 && !(outSecond & 1))
                        put(cells[uint32_t(second)], q + 6);
                    if (left >= 3 && !(outSecond & 2))
                        put(cells[uint32_t(second >> 32)], q + 9);
                }
                continue;
            }
#endif
            for (; x <= xe; ++x, dx += 1.0) {
                const int cx = floorToInt(dx * c - dyS + halfW + 0.5) - (boxLeft - 1);
                const int cy = floorToInt(dx * s + dyC + halfH + 0.5) - (boxBottom - 1);
                // Off the bordered box only through a rounding the margin did not foresee.
                if (unsigned(cx) > unsigned(cellColumns) || unsigned(cy) > unsigned(cellRows))
                    continue;
                put(cells[std::ptrdiff_t(cy) * cellStride + cx], row + (x0 + x) * 3);
            }
        }
    }

    if (touchedArea && rowFirst >= 0)
        *touchedArea = QRect(QPoint(x0 + spanLeft, y0 + n - 1 - rowLast),
                             QPoint(x0 + spanRight, y0 + n - 1 - rowFirst));
}
