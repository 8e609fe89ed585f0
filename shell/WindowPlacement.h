#pragma once
// Where a window that belongs to another one opens. Rectangles are whole windows, title bar
// and frame included, in the screen's coordinates.

#include <QRect>
#include <QSize>

// Beside the owner: to its right when the owner's screen has room there, else to its left,
// else centred on the owner; top edge level with the owner's where the screen allows. The
// result lies wholly in `available` (the screen less its panels); a window larger than that
// is cut down to it. Without an owner (an empty rectangle) the window is centred on the
// screen.
QRect besideOwner(const QRect &owner, QSize size, const QRect &available);

// The space left between the owner and the window beside it.
inline constexpr int BesideOwnerGap = 8;
