/*
 * Computes where a window owned by another one opens: beside the owner, centred on it or centred
 * on the screen, and then clamped into the available area.
 */
#include "shell/WindowPlacement.h"

#include <algorithm>

QRect besideOwner(const QRect &owner, QSize size, const QRect &available)
{
    // Shrinking the size first is what lets the clamps below always have a lower bound no greater
    // than the upper one.
    size = size.boundedTo(available.size());
    QRect placed(QPoint(), size);
    if (owner.isEmpty()) {
        placed.moveCenter(available.center());
    } else if (owner.right() + BesideOwnerGap + size.width() <= available.right()) {
        placed.moveTopLeft(QPoint(owner.right() + 1 + BesideOwnerGap, owner.top()));
    } else if (owner.left() - BesideOwnerGap - size.width() >= available.left()) {
        // The window's right edge becomes owner.left() - BesideOwnerGap - 1, which leaves the same
        // 8-pixel gap on the left side.
        placed.moveTopLeft(QPoint(owner.left() - BesideOwnerGap - size.width(), owner.top()));
    } else {
        placed.moveCenter(owner.center());
    }
    // Wholly on the screen: the size already fits, so each clamp has a valid range.
    placed.moveLeft(
        std::clamp(placed.left(), available.left(), available.right() + 1 - size.width()));
    placed.moveTop(
        std::clamp(placed.top(), available.top(), available.bottom() + 1 - size.height()));
    return placed;
}
