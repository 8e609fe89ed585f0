#pragma once
// Where the value labels of a line chart go. Each label sits beside its own point, clear of
// the line through the points, of every point's marker and of the labels placed before it,
// and inside the given bounds (the plot area).
//
// The side is chosen from the line's shape at the point: above at a peak or on a level
// stretch, below in a valley, on the open side of a rising or falling line (upper left and
// lower right, or upper right and lower left) elsewhere. When that side is taken, every other
// side is tried, then the same sides a little further out. A label that fits nowhere is left
// out; that happens only when the rows are packed closer than a label is wide.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace records {

struct LabelClearance
{
    qreal markerRadius = 0;  // a point's marker, drawn centred on the point
    qreal lineHalfWidth = 0; // half the line's pen, plus what antialiasing adds
    qreal gap = 0;           // white space between a label and anything it must avoid
};

// points: the drawn points from left to right, the line running through them in this order;
// sizes: each point's label. The result holds each label's rectangle, or nothing for a
// label that fits nowhere.
std::vector<std::optional<QRectF>> placeValueLabels(const std::vector<QPointF> &points,
                                                    const std::vector<QSizeF> &sizes,
                                                    const QRectF &bounds,
                                                    const LabelClearance &clearance);

} // namespace records
