#include "meter/ui/ElementSocket.h"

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

void ElementSocket::redrawSurface()
{
    QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(PanelLightGrey);
    QPainter painter(&canvas);
    painter.drawImage(0, 0, m_picture);
    painter.end();
    m_surface = PixelBuffer::fromImage(canvas);
    update();
}

void ElementSocket::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_hasElement = true;
    redrawSurface();
}

void ElementSocket::clearSurface()
{
    QImage canvas(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    canvas.fill(PanelLightGrey);
    m_surface = PixelBuffer::fromImage(canvas);
    update();
}

void ElementSocket::drawRotated(const PixelBuffer &source, double angle, uint32_t keyColour)
{
    const int cx = int(platform::roundHalfEven(width() / 2.0));
    const int cy = int(platform::roundHalfEven(height() / 2.0));
    DrawRotatedImage(m_surface, cx, cy, &source, keyColour, angle, 3);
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

void ElementSocket::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event)) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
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
