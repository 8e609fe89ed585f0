#include "meter/ui/MeterFace.h"

#include "meter/Calibration.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/ui/PixelBufferPainting.h"

#include <QPaintEvent>
#include <QPainter>
#include <cmath>
#include <map>

namespace {

// One needle per device pixel ratio in use (one or two screens' worth), drawn once.
const PixelBuffer &needleSource(qreal ratio)
{
    static std::map<qreal, PixelBuffer> needles;
    auto found = needles.find(ratio);
    if (found == needles.end())
        found = needles.emplace(ratio, NeedleBitmap(ratio)).first;
    return found->second;
}

} // namespace

MeterFace::MeterFace(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QRect MeterFace::logicalArea(const QRect &deviceArea) const
{
    if (m_ratio == 1.0 || deviceArea.isEmpty())
        return deviceArea;
    return QRectF(QPointF(deviceArea.topLeft()) / m_ratio, QSizeF(deviceArea.size()) / m_ratio)
        .toAlignedRect();
}

bool MeterFace::pictureIsCurrent() const
{
    const QSize device = size() * devicePixelRatioF();
    return m_ratio == devicePixelRatioF() && m_picture.width() == device.width() &&
           m_picture.height() == device.height();
}

void MeterFace::rebuildPicture()
{
    m_ratio = devicePixelRatioF();
    m_picture = PixelBuffer::fromImage(MeterFaceImage(size(), m_ratio));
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
    if (!pictureIsCurrent())
        rebuildPicture();
    // Only the last needle's pixels differ from the picture: put those back.
    const QRect lastNeedle = m_needleArea;
    m_surface.copyArea(m_picture, lastNeedle);
    // The pivot where the face picture has it, in the screen's pixels.
    const QPoint pivot = NeedlePivot(size());
    const int x = int(std::lround(pivot.x() * m_ratio));
    const int y = int(std::lround(pivot.y() * m_ratio));
    DrawRotatedImage(m_surface, x, y, &needleSource(m_ratio), NeedleKeyColour, Angle, 3,
                     &m_needleArea);
    update(logicalArea(m_needleArea.united(lastNeedle)));
}

QImage MeterFace::surfaceImage() const
{
    QImage image = m_surface.toImage();
    image.setDevicePixelRatio(m_ratio);
    return image;
}

void MeterFace::paintEvent(QPaintEvent *event)
{
    // Moved to a screen of another pixel ratio: draw the face and the needle anew for it.
    if (!pictureIsCurrent())
        DrawNeedle(m_angle);
    QPainter painter(this);
    painter.setClipRect(event->rect());
    drawPixelBuffer(painter, m_surface, m_ratio);
}
