#pragma once
// A socket below a meter face: shows the empty socket or the inserted element's picture,
// takes element drops from the storage case (only those) and reports double-clicks. Its
// drawing surface is one of our pixel buffers, so the reflected element can be composed
// turned onto it frame by frame.

#include "meter/PixelBuffer.h"

#include <QImage>
#include <QWidget>
#include <cstdint>

class ElementSocket : public QWidget
{
    Q_OBJECT
public:
    explicit ElementSocket(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // Shows the picture at the top left over the socket's back colour.
    void setPicture(const QImage &picture);
    // The picture last set (the empty socket's until an element is inserted).
    const QImage &picture() const { return m_picture; }
    bool hasElement() const { return m_hasElement; }
    // Clears the surface to the back colour; the picture itself is kept.
    void clearSurface();
    // Composes source turned through angle degrees about the socket's centre, leaving
    // pixels of the key colour transparent; frames are drawn over each other.
    void drawRotated(const PixelBuffer &source, double angle, uint32_t keyColour);
    // What the socket shows now.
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

    int m_index;
    QImage m_picture;
    bool m_hasElement = false;
    PixelBuffer m_surface;
};
