/*
 * Keeps two buffers of the socket's device size: m_cleared, the panel grey alone, and m_surface,
 * what is painted. redrawSurface rebuilds both on a resize or a new pixel ratio and redraws the
 * empty socket or the element at its last angle; drawRotated first restores only the previous
 * frame's area from m_cleared. Drags are answered by their mime type alone, and drops and left
 * double-clicks become signals.
 */
#include "meter/ui/ElementSocket.h"

#include "meter/ElementArt.h"
#include "meter/ImageManipulation.h"
#include "meter/PanelArt.h"
#include "meter/ui/ElementMime.h"
#include "meter/ui/PixelBufferPainting.h"
#include "platform/Numbers.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

// The empty socket is given a way to draw itself, so it too can be redrawn at another pixel ratio.
ElementSocket::ElementSocket(int index, QWidget *parent)
    : QWidget(parent), m_index(index), m_picture(EmptySocketImage()),
      m_drawPicture([](qreal ratio) { return EmptySocketImage(ratio); })
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize ElementSocket::deviceSize() const
{
    // At least 1 x 1, so the buffers are never empty, even before the widget has a size.
    return (size() * devicePixelRatioF()).expandedTo(QSize(1, 1));
}

QPoint ElementSocket::turnCentre() const
{
    // Half the size, rounded half to even: 85 wide gives 42.5, which becomes 42; 86 gives 43.
    return QPoint(int(platform::roundHalfEven(m_cleared.width() / 2.0)),
                  int(platform::roundHalfEven(m_cleared.height() / 2.0)));
}

void ElementSocket::redrawSurface()
{
    const qreal ratio = devicePixelRatioF();
    // The picture is drawn anew only when the ratio changed or it was drawn for another ratio;
    // without m_drawPicture the old picture is kept.
    if (ratio != m_ratio || m_picture.devicePixelRatio() != ratio) {
        m_ratio = ratio;
        if (m_drawPicture)
            m_picture = m_drawPicture(ratio);
    }
    const QSize size = deviceSize();
    m_cleared = PixelBuffer(size.width(), size.height(), platform::PanelGrey);
    m_surface = m_cleared;
    // The fresh surface holds no frame, so there is nothing for the next drawRotated to restore.
    m_frameArea = QRect();
    if (m_hasElement) {
        // The element as it was last shown: upright (the first frame of a turn), or turned.
        drawRotated(turnSource(), m_angle, ElementKeyColour);
        return;
    }
    m_surface = PixelBuffer::fromImage(OnPanelLightGrey(m_picture, size, m_ratio));
    update();
}

PixelBuffer ElementSocket::turnSource() const
{
    // The picture in the socket's own pixels (one drawn for another screen is scaled).
    const QSize pictureSize = (m_picture.deviceIndependentSize() * m_ratio).toSize();
    QSize size = pictureSize;
    // Each candidate is checked before the next is tried; if none turns on whole pixels, the size
    // with one extra row and one extra column is used unchecked.
    for (const QSize extra : {QSize(0, 1), QSize(1, 0), QSize(1, 1)}) {
        if (TurnsOnWholePixels(size))
            break;
        size = pictureSize + extra;
    }
    return PixelBuffer::fromImage(OnPanelLightGrey(m_picture, size, m_ratio));
}

void ElementSocket::setPicture(const QImage &picture, std::function<QImage(qreal)> drawAt)
{
    m_picture = picture;
    m_drawPicture = std::move(drawAt);
    m_hasElement = true;
    m_angle = 0;
    redrawSurface();
}

void ElementSocket::clearSurface()
{
    const QSize size = deviceSize();
    if (m_cleared.width() != size.width() || m_cleared.height() != size.height() ||
        m_ratio != devicePixelRatioF())
        redrawSurface();
    // Runs after redrawSurface too, so it wipes any element that redrawSurface drew.
    m_surface = m_cleared;
    m_frameArea = QRect();
    update();
}

void ElementSocket::drawRotated(const PixelBuffer &source, double angle, uint32_t keyColour)
{
    m_angle = angle;
    // Puts back only where the last frame landed; DrawRotatedImage then records the new frame's
    // area in m_frameArea.
    m_surface.copyArea(m_cleared, m_frameArea);
    const QPoint centre = turnCentre();
    DrawRotatedImage(m_surface, centre.x(), centre.y(), &source, keyColour, angle, 3, &m_frameArea);
    update();
}

QImage ElementSocket::surfaceImage() const
{
    QImage image = m_surface.toImage();
    image.setDevicePixelRatio(m_ratio);
    return image;
}

void ElementSocket::paintEvent(QPaintEvent *)
{
    // Moved to a screen of another pixel ratio: drawn anew in its pixels, as it was.
    if (m_ratio != devicePixelRatioF())
        redrawSurface();
    QPainter painter(this);
    drawPixelBuffer(painter, m_surface, m_ratio);
}

void ElementSocket::resizeEvent(QResizeEvent *)
{
    redrawSurface();
}

bool ElementSocket::acceptsDrag(const QDropEvent *event) const
{
    // Only element pictures from the storage case carry our type; whatever other programs
    // drag over the socket is refused.
    return event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(ElementMimeType));
}

// A drag entering the socket is answered as each move over it is.
void ElementSocket::dragEnterEvent(QDragEnterEvent *event)
{
    ElementSocket::dragMoveEvent(event);
}

void ElementSocket::dragMoveEvent(QDragMoveEvent *event)
{
    if (acceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void ElementSocket::dropEvent(QDropEvent *event)
{
    if (!acceptsDrag(event)) {
        event->ignore();
        return;
    }
    // A copy action, so the drag's source is not asked to remove what it dragged.
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT dropped();
}

void ElementSocket::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
