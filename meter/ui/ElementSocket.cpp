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

ElementSocket::ElementSocket(int index, QWidget *parent)
    : QWidget(parent), m_index(index), m_picture(EmptySocketImage())
{
    setAcceptDrops(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QPoint ElementSocket::turnCentre() const
{
    return QPoint(int(platform::roundHalfEven(width() / 2.0)),
                  int(platform::roundHalfEven(height() / 2.0)));
}

void ElementSocket::redrawSurface()
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    m_cleared = PixelBuffer(size.width(), size.height(), platform::PanelGrey);
    m_surface = m_cleared;
    m_frameArea = QRect();
    if (m_hasElement) {
        // Exactly the first frame of a turn.
        drawRotated(turnSource(), 0, ElementKeyColour);
        return;
    }
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(PanelLightGrey);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, m_picture);
    painter.end();
    m_surface = PixelBuffer::fromImage(canvas);
    update();
}

PixelBuffer ElementSocket::turnSource() const
{
    QSize size = m_picture.size();
    for (const QSize extra : {QSize(0, 1), QSize(1, 0), QSize(1, 1)}) {
        if (TurnsOnWholePixels(size))
            break;
        size = m_picture.size() + extra;
    }
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(PanelLightGrey);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, m_picture);
    painter.end();
    return PixelBuffer::fromImage(canvas);
}

void ElementSocket::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_hasElement = true;
    redrawSurface();
}

void ElementSocket::clearSurface()
{
    if (m_cleared.width() != width() || m_cleared.height() != height())
        redrawSurface();
    m_surface = m_cleared;
    m_frameArea = QRect();
    update();
}

void ElementSocket::drawRotated(const PixelBuffer &source, double angle, uint32_t keyColour)
{
    m_surface.copyArea(m_cleared, m_frameArea);
    const QPoint centre = turnCentre();
    DrawRotatedImage(m_surface, centre.x(), centre.y(), &source, keyColour, angle, 3, &m_frameArea);
    update();
}

QImage ElementSocket::surfaceImage() const
{
    return m_surface.toImage();
}

void ElementSocket::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawPixelBuffer(painter, m_surface);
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
    event->setDropAction(Qt::CopyAction);
    event->accept();
    Q_EMIT dropped();
}

void ElementSocket::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT doubleClicked();
}
