#pragma once
// The focus frame our own painted controls draw (the power sliders, the element pictures):
// the style draws none on them, and a person working with the keyboard must see where the
// focus is. Two rings, dark outside and light inside, so it shows on the grey panel, on the
// felt of the storage case and on a picture alike.

class QPainter;
class QRect;

namespace platform {

void drawFocusFrame(QPainter &painter, const QRect &rect);

} // namespace platform
