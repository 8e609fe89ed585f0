#pragma once
// Shows one of our pixel buffers on a widget without converting it: its rows are stored
// bottom-up, so a view of them as a top-down image is the picture upside down, which the
// painter turns back while copying.

#include "meter/PixelBuffer.h"

#include <QImage>
#include <QPainter>

inline void drawPixelBuffer(QPainter &painter, const PixelBuffer &buffer)
{
    if (buffer.isEmpty())
        return;
    const QImage upsideDown(buffer.bits(), buffer.width(), buffer.height(), buffer.stride(),
                            QImage::Format_BGR888);
    painter.save();
    painter.translate(0, buffer.height());
    painter.scale(1, -1);
    painter.drawImage(0, 0, upsideDown);
    painter.restore();
}
