#include "meter/ui/StorageCaseImage.h"

#include "meter/ui/ElementMime.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

StorageCaseImage::StorageCaseImage(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    setMouseTracking(true);
}

const QImage &StorageCaseImage::picture() const
{
    if (m_draw) {
        m_picture = m_draw();
        m_draw = nullptr;
    }
    return m_picture;
}

void StorageCaseImage::setPicture(const QImage &picture)
{
    m_draw = nullptr;
    m_picture = picture;
    update();
}

void StorageCaseImage::setPicture(std::function<QImage()> draw)
{
    m_draw = std::move(draw);
    m_picture = QImage();
    update();
}

void StorageCaseImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, picture());
}

void StorageCaseImage::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressed = true;
        m_pressPos = event->position().toPoint();
    }
}

void StorageCaseImage::mouseMoveEvent(QMouseEvent *event)
{
    Q_EMIT mouseMoved(m_index);
    if (!m_pressed || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->position().toPoint() - m_pressPos).manhattanLength() <
        QApplication::startDragDistance())
        return;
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
