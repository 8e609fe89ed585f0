#pragma once
// The remaining pictures of the panel: the empty element socket, the program's hand cursor,
// the window icon and the storage case's tray.

#include <QImage>
#include <QPoint>
#include <QSize>

constexpr QSize EmptySocketImageSize(86, 87);

// An empty socket seen from above on the panel's light grey 0xC0C0C0.
QImage EmptySocketImage();

// The pointing hand shown over every control the user works with: 32 x 32, opaque black
// outline, opaque white fill, transparent elsewhere; the tip of the index finger is the hot
// spot.
QImage HandCursorImage();
QPoint HandCursorHotSpot();

// A small wattmeter (dial and needle) on a transparent background, size x size pixels.
QImage AppIconImage(int size);

// The tray of the storage case behind the element pictures: the panel's light grey, so the
// pictures' grey surrounds blend into it, inside a sunken edge.
QImage StorageCaseBackground(QSize size);
