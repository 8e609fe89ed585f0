#include "platform/ui/FocusFrame.h"

#include <QPainter>
#include <QPen>
#include <QRect>

namespace platform {

void drawFocusFrame(QPainter &painter, const QRect &rect)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    // A cosmetic pen is one device pixel wide at every scale; two logical rings stay apart.
    QPen outer(QColor(0, 0, 128));
    outer.setCosmetic(true);
    painter.setPen(outer);
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
    QPen inner(Qt::white, 0, Qt::DotLine);
    inner.setCosmetic(true);
    painter.setPen(inner);
    painter.drawRect(rect.adjusted(1, 1, -2, -2));
    painter.restore();
}

} // namespace platform
