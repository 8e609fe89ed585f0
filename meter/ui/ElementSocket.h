#pragma once
// A socket below a meter face: shows the empty socket or the inserted element's picture,
// takes element drops from the storage case (only those) and reports double-clicks. Its
// drawing surface is one of our pixel buffers, so the reflected element can be composed
// turned onto it frame by frame. The surface has the screen's own pixels (the window's device
// pixel ratio); on a screen of another ratio the socket draws itself anew as it was, the
// picture drawn for that screen where it was given the way to draw it.

#include "meter/PixelBuffer.h"

#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

class ElementSocket : public QWidget
{
    Q_OBJECT
public:
    explicit ElementSocket(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // Shows an element's picture over the socket's back colour where the turn shows it at
    // 0 degrees, its centre on the socket's centre, so that the reflected element starts
    // turning where it was dropped. (The empty socket's picture fills the socket.)
    // drawAt(ratio), when given, draws the same picture for a screen of another ratio.
    void setPicture(const QImage &picture, std::function<QImage(qreal)> drawAt = {});
    // The picture last set (the empty socket's until an element is inserted).
    const QImage &picture() const { return m_picture; }
    // The picture as the source of a turn: at the top left of a canvas of the back colour
    // that is one row, one column or both larger where that makes a size that turns on
    // whole pixels (TurnsOnWholePixels), so the frames at 0 and 180 degrees show it exactly.
    // An element picture (85 x 82) gets one row below it.
    PixelBuffer turnSource() const;
    bool hasElement() const { return m_hasElement; }
    // Clears the surface to the back colour; the picture itself is kept.
    void clearSurface();
    // Composes source turned through angle degrees about the socket's centre, leaving
    // pixels of the key colour transparent. Each frame takes the place of the one before
    // (or of the upright picture): where that one was is put back to the back colour first,
    // so turning frames leave no trace of earlier angles.
    void drawRotated(const PixelBuffer &source, double angle, uint32_t keyColour);
    // What the socket shows now, in the screen's pixels (its device pixel ratio set).
    QImage surfaceImage() const;

Q_SIGNALS:
    void dropped();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool acceptsDrag(const QDropEvent *event) const;
    void redrawSurface();
    QPoint turnCentre() const;
    QSize deviceSize() const;

    int m_index;
    QImage m_picture;
    std::function<QImage(qreal)> m_drawPicture;
    qreal m_ratio = 1.0;
    double m_angle = 0; // of the frame last drawn
    bool m_hasElement = false;
    PixelBuffer m_surface;
    // The surface cleared to the back colour, and the part of the surface the last drawn
    // frame may have changed.
    PixelBuffer m_cleared;
    QRect m_frameArea;
};
