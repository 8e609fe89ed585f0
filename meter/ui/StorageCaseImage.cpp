/*
 * Implements one element picture of the storage case: picture() draws lazily from the stored
 * drawing function and keeps the result for the current device pixel ratio, and both painting and
 * the drag pixmap read it. Key presses without Control, Alt or Meta become insert or step signals
 * carrying the widget's own index, and the rest go to QWidget. A left press records its position,
 * and a later move at least the start-drag distance away starts one copy drag.
 */
#include "meter/ui/StorageCaseImage.h"

#include "meter/ElementCatalogue.h"
#include "meter/ui/ElementMime.h"
#include "platform/ui/FocusFrame.h"

#include <QApplication>
#include <QDrag>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

StorageCaseImage::StorageCaseImage(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setMouseTracking(true);
}

const QImage &StorageCaseImage::picture() const
{
    const qreal ratio = devicePixelRatioF();
    // A given image has no m_draw, so it is returned as it is; a drawing function redraws after
    // setPicture cleared the cache or when the widget has moved to a screen of another ratio.
    if (m_draw && (m_picture.isNull() || m_picture.devicePixelRatio() != ratio))
        m_picture = m_draw(ratio);
    return m_picture;
}

void StorageCaseImage::setPicture(const QImage &picture)
{
    // Dropping the drawing function keeps picture() from replacing the given image on a ratio
    // change.
    m_draw = nullptr;
    m_picture = picture;
    update();
}

void StorageCaseImage::setPicture(std::function<QImage(qreal)> draw)
{
    m_draw = std::move(draw);
    // Clearing the cache makes the next picture() call draw with the new function.
    m_picture = QImage();
    update();
}

void StorageCaseImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
    if (hasFocus())
        platform::drawFocusFrame(painter, rect());
}

void StorageCaseImage::keyPressEvent(QKeyEvent *event)
{
    constexpr int RowLength = 5;
    // Chords with these modifiers stay unhandled here, so shortcuts can reach the parent.
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F:
        Q_EMIT insertRequested(m_index, ForwardSocket);
        break;
    case Qt::Key_R:
        Q_EMIT insertRequested(m_index, ReflectedSocket);
        break;
    case Qt::Key_Left:
        Q_EMIT stepRequested(m_index, -1);
        break;
    case Qt::Key_Right:
        Q_EMIT stepRequested(m_index, 1);
        break;
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        Q_EMIT stepRequested(m_index, -RowLength);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        Q_EMIT stepRequested(m_index, RowLength);
        break;
    case Qt::Key_Home:
        // The step lands on index 0: from index 7 the step is -7.
        Q_EMIT stepRequested(m_index, -m_index);
        break;
    case Qt::Key_End:
        // The step lands on the last element, ElementCount - 1, wherever this picture is.
        Q_EMIT stepRequested(m_index, ElementCount - 1 - m_index);
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void StorageCaseImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        // The press point is the origin of the drag distance and becomes the pixmap's hot spot, so
        // the picture stays where it was grabbed.
        m_pressPos = event->position().toPoint();
    }
}

void StorageCaseImage::mouseMoveEvent(QMouseEvent *event)
{
    // The signal goes out on every move, even with no button held.
    Q_EMIT mouseMoved(m_index);
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
    // Clearing the flag first means one press starts at most one drag.
    m_pressed = false;
    auto *data = new QMimeData;
    // The drop reads the element from the last mouse move; the index travels along only
    // so that the data is not empty.
    data->setData(QString::fromLatin1(ElementMimeType), QByteArray::number(m_index));
    auto *drag = new QDrag(this);
    drag->setMimeData(data);
    drag->setPixmap(QPixmap::fromImage(picture()));
    drag->setHotSpot(m_pressPos);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
