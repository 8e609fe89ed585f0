#pragma once
// One meter face: the printed face picture with the needle composed onto it. The face
// picture is drawn once per size and kept; each needle redraw starts from it again, so at
// most one needle is ever on the face.

#include "meter/PixelBuffer.h"

#include <QImage>
#include <QWidget>

class MeterFace : public QWidget
{
    Q_OBJECT

public:
    explicit MeterFace(QWidget *parent = nullptr);

    // Clears the face to its picture and draws the needle at Angle degrees about the pivot.
    void DrawNeedle(double Angle);
    double needleAngle() const { return m_angle; }
    // What the face shows now.
    QImage surfaceImage() const { return m_surface.toImage(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildPicture();

    PixelBuffer m_picture;
    PixelBuffer m_surface;
    QRect m_needleArea;
    double m_angle = -51.5;
};
