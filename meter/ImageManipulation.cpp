#include "meter/ImageManipulation.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

// The maps of one picture's KeyedPixels by exact angle. A needle takes one of about a hundred
// angles and the turned element 37, so each angle is mapped once and afterwards only gathered.
// When a new map would take the maps past MaxBytes, those kept so far are let go first: one
// picture holds at most MaxBytes of maps, or a single map where that alone is larger.
struct TurnMaps
{
    // Where the picture turned through one angle lands in its working square: each run is a
    // stretch of a square row (rows counted from the bottom, runs in that order) whose pixels
    // all take a pixel of the picture, with their bytes as the surface stores them. Pixels of
    // no run keep their own colour.
    struct Map
    {
        struct Run
        {
            int y;
            int x;
            int count;
            std::size_t first; // where the run's bytes start
        };
        std::vector<Run> runs;
        std::vector<uint8_t> bgr; // blue, green, red for each pixel of the runs
        int left = INT_MAX, right = -1, bottom = 0, top = -1; // the box of the runs

        std::size_t bytes() const
        {
            return sizeof(Map) + runs.capacity() * sizeof(Run) + bgr.capacity();
        }
    };

    static constexpr std::size_t MaxBytes = std::size_t(1) << 20;
    std::map<double, Map> byAngle;
    std::size_t bytes = 0;
};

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

// The side of the working square for a w x h source.
int workingSquareSide(int w, int h)
{
    return int(platform::roundHalfEven(std::sqrt(double(w) * w + double(h) * h) + 2));
}

// The mapping of DrawRotatedImage for the whole working square of side n. Only pixels whose
// source point can fall inside the box of copied pixels are looked at: the rows and the
// stretch of each row where it can are found from the box widened by half a pixel for the
// rounding and a margin far above the rounding error of the mapping. That is conservative,
// so each pixel inside is still decided by the exact mapping, and lands at worst on the
// transparent border of the cells.
TurnMaps::Map mapTurn(const KeyedPixels &pixels, int w, int h, int n, double angleDegrees)
{
    const double theta = angleDegrees * 0.0174532925199433;
    const double c = std::cos(theta);
    const double s = std::sin(theta);
    const double halfN = n / 2.0;
    const double halfW = w / 2.0;
    const double halfH = h / 2.0;
    const int boxLeft = pixels.box.left(), boxRight = pixels.box.right();
    const int boxBottom = pixels.box.top(), boxTop = pixels.box.bottom(); // stored coordinates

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
    TurnMaps::Map map;
    if (!(dyMin <= dyMax))
        return map;
    const int yFirst = int(std::max(0.0, std::ceil(dyMin + halfN)));
    const int yLast = int(std::min(n - 1.0, std::floor(dyMax + halfN)));

    // Source pixel (ix, iy) is cell (ix - boxLeft + 1, iy - boxBottom + 1); the largest
    // cell coordinates are those of the far transparent border.
    const int cellColumns = boxRight - boxLeft + 2;
    const int cellRows = boxTop - boxBottom + 2;
    std::vector<uint32_t> rowCells; // the cells one square row takes
    double dy = yFirst - halfN;     // exact: whole and half numbers
    for (int y = yFirst; y <= yLast; ++y, dy += 1.0) {
        const double from =
            std::max({0.0, alongX.from + alongX.step * dy, alongY.from + alongY.step * dy});
        const double to =
            std::min({n - 1.0, alongX.to + alongX.step * dy, alongY.to + alongY.step * dy});
        if (!(from <= to))
            continue;
        const int xs = ceilToInt(from);
        const int xe = floorToInt(to);
        const double dyS = dy * s;
        const double dyC = dy * c;
        rowCells.assign(std::size_t(xe - xs + 1), 0);
        double dx = xs - halfN; // exact
        for (uint32_t &cell : rowCells) {
            const int cx = floorToInt(dx * c - dyS + halfW + 0.5) - (boxLeft - 1);
            const int cy = floorToInt(dx * s + dyC + halfH + 0.5) - (boxBottom - 1);
            // Off the bordered box only through a rounding the margin did not foresee.
            if (unsigned(cx) <= unsigned(cellColumns) && unsigned(cy) <= unsigned(cellRows))
                cell = pixels.cells[std::size_t(cy) * pixels.cellStride + cx];
            dx += 1.0;
        }
        // Each stretch of copied pixels becomes a run of their bytes.
        std::size_t i = 0;
        while (i < rowCells.size()) {
            if (!(rowCells[i] & KeyedPixels::Copy)) {
                ++i;
                continue;
            }
            TurnMaps::Map::Run run{y, xs + int(i), 0, map.bgr.size()};
            for (; i < rowCells.size() && (rowCells[i] & KeyedPixels::Copy); ++i, ++run.count)
                map.bgr.insert(map.bgr.end(), {uint8_t(rowCells[i]), uint8_t(rowCells[i] >> 8),
                                               uint8_t(rowCells[i] >> 16)});
            map.runs.push_back(run);
            map.left = std::min(map.left, run.x);
            map.right = std::max(map.right, run.x + run.count - 1);
        }
    }
    if (!map.runs.empty()) {
        map.bottom = map.runs.front().y;
        map.top = map.runs.back().y;
    }
    map.runs.shrink_to_fit(); // kept for long
    map.bgr.shrink_to_fit();
    return map;
}

// The map of the picture turned through angleDegrees, from the picture's maps or made now.
const TurnMaps::Map &turnMap(const KeyedPixels &pixels, int w, int h, int n, double angleDegrees)
{
    if (!pixels.turns)
        pixels.turns = std::make_shared<TurnMaps>();
    TurnMaps &maps = *pixels.turns;
    const auto found = maps.byAngle.find(angleDegrees);
    if (found != maps.byAngle.end())
        return found->second;
    TurnMaps::Map map = mapTurn(pixels, w, h, n, angleDegrees);
    if (maps.bytes + map.bytes() > TurnMaps::MaxBytes) {
        maps.byAngle.clear();
        maps.bytes = 0;
    }
    maps.bytes += map.bytes();
    return maps.byAngle.emplace(angleDegrees, std::move(map)).first->second;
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
    // An angle that is not finite has no sine or cosine: no point lies inside the source.
    if (!source || source->isEmpty() || dest.isEmpty() || !std::isfinite(AngleDegrees))
        return;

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
    const KeyedPixels &pixels = source->keyedPixels((Flags & 1) != 0, KeyColour);
    if (pixels.box.isEmpty())
        return;
    const TurnMaps::Map &map = turnMap(pixels, w, h, n, AngleDegrees);

    // Square row y is surface row y0 + n - 1 - y from the top. Runs are clipped to the
    // surface, and so is the box of the runs for the touched area.
    const int destW = dest.width();
    const int destH = dest.height();
    uint8_t *destBits = dest.bits();
    const std::ptrdiff_t destStride = dest.stride();
    const uint8_t *bgr = map.bgr.data();
    for (const TurnMaps::Map::Run &run : map.runs) {
        const int row = y0 + n - 1 - run.y; // from the top
        if (unsigned(row) >= unsigned(destH))
            continue;
        const int skip = std::max(0, -(x0 + run.x)); // pixels left of the surface
        const int from = x0 + run.x + skip;
        const int to = std::min(x0 + run.x + run.count, destW);
        if (from >= to)
            continue;
        std::memcpy(destBits + std::ptrdiff_t(destH - 1 - row) * destStride + from * 3,
                    bgr + run.first + skip * 3, std::size_t(to - from) * 3);
    }
    if (touchedArea && !map.runs.empty())
        *touchedArea = QRect(QPoint(x0 + map.left, y0 + n - 1 - map.top),
                             QPoint(x0 + map.right, y0 + n - 1 - map.bottom))
                           .intersected(dest.rect());
}
