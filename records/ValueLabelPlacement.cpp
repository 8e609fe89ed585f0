#include "records/ValueLabelPlacement.h"

#include <QLineF>
#include <algorithm>
#include <array>
#include <cmath>

namespace records {

namespace {

enum class Side { Above, Below, AboveRight, AboveLeft, BelowRight, BelowLeft, Right, Left };

constexpr std::array AllSides{Side::Above,      Side::Below,     Side::AboveRight, Side::AboveLeft,
                              Side::BelowRight, Side::BelowLeft, Side::Right,      Side::Left};

// The label's rectangle on one side of the point, its nearest edge (or, on a diagonal, its
// nearest corner) `distance` away from the point.
QRectF labelBox(Side side, QPointF at, QSizeF size, qreal distance)
{
    const qreal w = size.width();
    const qreal h = size.height();
    const qreal d = distance;
    const qreal c = distance * M_SQRT1_2;
    QPointF topLeft;
    switch (side) {
    case Side::Above:
        topLeft = {at.x() - w / 2, at.y() - d - h};
        break;
    case Side::Below:
        topLeft = {at.x() - w / 2, at.y() + d};
        break;
    case Side::AboveRight:
        topLeft = {at.x() + c, at.y() - c - h};
        break;
    case Side::AboveLeft:
        topLeft = {at.x() - c - w, at.y() - c - h};
        break;
    case Side::BelowRight:
        topLeft = {at.x() + c, at.y() + c};
        break;
    case Side::BelowLeft:
        topLeft = {at.x() - c - w, at.y() + c};
        break;
    case Side::Right:
        topLeft = {at.x() + d, at.y() - h / 2};
        break;
    case Side::Left:
        topLeft = {at.x() - d - w, at.y() - h / 2};
        break;
    }
    return QRectF(topLeft, size);
}

// Moves the span start..start+length into min..max, by no more than keeps pin inside it.
qreal slideSpan(qreal start, qreal length, qreal min, qreal max, qreal pin)
{
    qreal wanted = start;
    if (wanted + length > max)
        wanted = max - length;
    if (wanted < min)
        wanted = min;
    return std::clamp(wanted, pin - length, pin);
}

// A box above or below its point may slide sideways, one beside its point up or down, as
// far as the bounds ask while the point stays within its width (or height): a point at an
// edge of the plot keeps its label beside it.
QRectF slidInto(QRectF box, Side side, QPointF at, const QRectF &bounds)
{
    if (side == Side::Above || side == Side::Below)
        box.moveLeft(slideSpan(box.left(), box.width(), bounds.left(), bounds.right(), at.x()));
    else if (side == Side::Right || side == Side::Left)
        box.moveTop(slideSpan(box.top(), box.height(), bounds.top(), bounds.bottom(), at.y()));
    return box;
}

// The sides to try, best first, from the line's course at point i (screen y grows down).
std::vector<Side> sidesFor(const std::vector<QPointF> &points, std::size_t i)
{
    const qreal y = points[i].y();
    const bool prevHigher = i > 0 && points[i - 1].y() < y;
    const bool nextHigher = i + 1 < points.size() && points[i + 1].y() < y;
    const bool prevLower = i > 0 && points[i - 1].y() > y;
    const bool nextLower = i + 1 < points.size() && points[i + 1].y() > y;

    std::vector<Side> sides;
    if (!prevHigher && !nextHigher)
        sides = {Side::Above}; // a peak, a level stretch or an end the line leaves downwards
    else if (!prevLower && !nextLower)
        sides = {Side::Below}; // a valley
    else if (prevLower)
        sides = {Side::AboveLeft, Side::BelowRight}; // rising: open above left, below right
    else
        sides = {Side::AboveRight, Side::BelowLeft}; // falling
    for (Side side : AllSides)
        if (std::find(sides.begin(), sides.end(), side) == sides.end())
            sides.push_back(side);
    return sides;
}

// Whether the segment a-b passes through the rectangle (clipped against it, Liang-Barsky).
bool segmentMeetsRect(QPointF a, QPointF b, const QRectF &rect)
{
    const qreal dx = b.x() - a.x();
    const qreal dy = b.y() - a.y();
    const qreal p[4] = {-dx, dx, -dy, dy};
    const qreal q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(),
                        rect.bottom() - a.y()};
    qreal enter = 0.0;
    qreal leave = 1.0;
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0.0) {
            if (q[k] < 0.0)
                return false;
            continue;
        }
        const qreal t = q[k] / p[k];
        if (p[k] < 0.0)
            enter = std::max(enter, t);
        else
            leave = std::min(leave, t);
        if (enter > leave)
            return false;
    }
    return true;
}

qreal distanceToRect(QPointF point, const QRectF &rect)
{
    const qreal dx = std::max({rect.left() - point.x(), 0.0, point.x() - rect.right()});
    const qreal dy = std::max({rect.top() - point.y(), 0.0, point.y() - rect.bottom()});
    return std::hypot(dx, dy);
}

} // namespace

std::vector<std::optional<QRectF>> placeValueLabels(const std::vector<QPointF> &points,
                                                    const std::vector<QSizeF> &sizes,
                                                    const QRectF &bounds,
                                                    const LabelClearance &clearance)
{
    const std::size_t n = std::min(points.size(), sizes.size());
    std::vector<std::optional<QRectF>> placed(n);
    // A hair more than the marker check asks, so a diagonal corner passes it despite rounding.
    const qreal nearDistance = clearance.markerRadius + clearance.gap + 0.5;
    qreal widest = 0.0;
    qreal tallest = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        widest = std::max(widest, sizes[i].width());
        tallest = std::max(tallest, sizes[i].height());
    }
    const qreal farDistance = nearDistance + tallest * 0.6;
    // A placed label lies within this distance of its point, left or right.
    const qreal labelReach = farDistance + widest;
    const qreal lineReach = clearance.lineHalfWidth + clearance.gap;

    // The points are ordered left to right, so only a window of them can be near a box.
    auto firstAtOrRightOf = [&](qreal x) {
        return static_cast<std::size_t>(
            std::lower_bound(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n), x,
                             [](const QPointF &p, qreal value) { return p.x() < value; }) -
            points.begin());
    };

    auto isClear = [&](std::size_t i, const QRectF &box) {
        if (!bounds.contains(box))
            return false;
        const QRectF lineZone = box.adjusted(-lineReach, -lineReach, lineReach, lineReach);
        const std::size_t from = firstAtOrRightOf(lineZone.left());
        for (std::size_t k = from > 0 ? from - 1 : 0; k + 1 < n; ++k) {
            if (points[k].x() > lineZone.right())
                break;
            if (segmentMeetsRect(points[k], points[k + 1], lineZone))
                return false;
        }
        const qreal markerReach = clearance.markerRadius + clearance.gap;
        for (std::size_t k = firstAtOrRightOf(box.left() - markerReach);
             k < n && points[k].x() <= box.right() + markerReach; ++k)
            if (distanceToRect(points[k], box) < markerReach)
                return false;
        const QRectF spaced =
            box.adjusted(-clearance.gap, -clearance.gap, clearance.gap, clearance.gap);
        for (std::size_t k = firstAtOrRightOf(box.left() - labelReach);
             k < i && points[k].x() <= box.right() + labelReach; ++k)
            if (placed[k] && spaced.intersects(*placed[k]))
                return false;
        return true;
    };

    for (std::size_t i = 0; i < n; ++i) {
        const std::vector<Side> sides = sidesFor(points, i);
        for (qreal distance : {nearDistance, farDistance}) {
            for (Side side : sides) {
                const QRectF box = slidInto(labelBox(side, points[i], sizes[i], distance), side,
                                            points[i], bounds);
                if (isClear(i, box)) {
                    placed[i] = box;
                    break;
                }
            }
            if (placed[i])
                break;
        }
    }
    return placed;
}

} // namespace records
