#pragma once
// Shows one of our pixel buffers on a widget without converting it: its rows are stored
// bottom-up, so a view of them as a top-down image is the picture upside down, which the
// painter turns back while copying. A buffer drawn for a screen with a device pixel ratio
// above 1 holds that many more pixels a side and is shown at the widget's logical size.

#include "meter/PixelBuffer.h"

#include <QImage>
#include <QPainter>

inline void drawPixelBuffer(QPainter &painter, const PixelBuffer &buffer,
                            qreal devicePixelRatio = 1.0)
{
    if (buffer.isEmpty())
        return;
    const QImage upsideDown(buffer.bits(), buffer.width(), buffer.height(), buffer.stride(),
                            QImage::Format_BGR888);
    const QSizeF logical = QSizeF(buffer.width(), buffer.height()) / devicePixelRatio;
    painter.save();
    painter.translate(0, logical.height());
    painter.scale(1, -1);
    if (devicePixelRatio == 1.0)
        painter.drawImage(0, 0, upsideDown);
    else
        painter.drawImage(QRectF(QPointF(0, 0), logical), upsideDown);
    painter.restore();
}
