#pragma once
// One meter face: the printed face picture with the needle composed onto it. The face
// picture is drawn once per size and kept; each needle redraw starts from it again, so at
// most one needle is ever on the face. Both are drawn in the screen's own pixels (the
// window's device pixel ratio), and drawn anew when the window moves to a screen of another
// ratio.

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
    // What the face shows now, in the screen's pixels (its device pixel ratio set).
    QImage surfaceImage() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildPicture();
    bool pictureIsCurrent() const;
    QRect logicalArea(const QRect &deviceArea) const;

    PixelBuffer m_picture;
    PixelBuffer m_surface;
    QRect m_needleArea;
    double m_angle = -51.5;
    qreal m_ratio = 1.0;
};
