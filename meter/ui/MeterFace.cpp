#include "meter/ui/MeterFace.h"

#include "meter/Calibration.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/ui/PixelBufferPainting.h"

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
    const QRect lastNeedle = m_needleArea;
    m_surface.copyArea(m_picture, lastNeedle);
    const QPoint pivot = NeedlePivot(size());
    DrawRotatedImage(m_surface, pivot.x(), pivot.y(), &needleSource(), NeedleKeyColour, Angle, 3,
                     &m_needleArea);
    update(m_needleArea.united(lastNeedle));
}

void MeterFace::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setClipRect(event->rect());
    drawPixelBuffer(painter, m_surface);
}
