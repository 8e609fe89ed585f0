#include "meter/ui/MeterFace.h"

#include "meter/Calibration.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"

#include <QPaintEvent>
#include <QPainter>

namespace {
const PixelBuffer &needleSource()
{
    static const PixelBuffer needle = NeedleBitmap();
    return needle;
}

} // namespace

MeterFace::MeterFace(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void MeterFace::rebuildPicture()
{
    m_picture = PixelBuffer::fromImage(MeterFaceImage(size()));
    m_surface = m_picture;
    m_needleArea = QRect();
    update();
}

void MeterFace::resizeEvent(QResizeEvent *)
{
    rebuildPicture();
    DrawNeedle(m_angle);
}

void MeterFace::DrawNeedle(double Angle)
{
    m_angle = Angle;
    if (m_picture.width() != width() || m_picture.height() != height())
        rebuildPicture();
    // Only the last needle's pixels differ from the picture: put those back.
    m_surface.copyArea(m_picture, m_needleArea);
    const QPoint pivot = NeedlePivot(size());
    DrawRotatedImage(m_surface, pivot.x(), pivot.y(), &needleSource(), NeedleKeyColour, Angle, 3,
                     &m_needleArea);
    update(m_needleArea.united(m_shownArea));
    m_shownArea = m_needleArea;
}

void MeterFace::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // The surface's rows are stored bottom-up: a view of them as a top-down image is the
    // picture upside down, which the painter turns back while copying.
    const QImage upsideDown(m_surface.bits(), m_surface.width(), m_surface.height(),
                            m_surface.stride(), QImage::Format_BGR888);
    painter.setClipRect(area);
    painter.translate(0, height());
    painter.scale(1, -1);
    painter.drawImage(0, height() - m_surface.height(), upsideDown);
}
