#include "meter/ui/StorageCaseImage.h"

#include "meter/ElementArt.h"
#include "meter/ElementCatalogue.h"
#include "meter/ui/ElementMime.h"

#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

namespace {

// The pictures are part of the instrument: drawn once from the catalogue's texts.
const ElementTable &pictureCatalogue()
{
    static const ElementTable table = [] {
        ElementTable t{};
        FillElementArray(t);
        return t;
    }();
    return table;
}

} // namespace

StorageCaseImage::StorageCaseImage(int index, QWidget *parent) : QWidget(parent), m_index(index)
{
    const MeterElement &e = pictureCatalogue()[index];
    m_picture = ::ElementImage(e.PowerText, e.RangeText, e.ModelText);
    setMouseTracking(true);
}

void StorageCaseImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.drawImage(0, 0, m_picture);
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
    drag->setPixmap(QPixmap::fromImage(m_picture));
    drag->setHotSpot(m_pressPos);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}
