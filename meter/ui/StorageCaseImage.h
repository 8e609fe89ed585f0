#pragma once
// One element picture in the storage case. It reports every mouse move (the last one before
// a drag names the dragged element) and starts a drag of its own when the mouse is dragged.
// The picture may be handed over drawn, or as the way to draw it: then it is drawn when it is
// first needed (painted, dragged, or copied into a socket), so that a start-up does not draw
// sixty pictures the closed case hides.

#include <QImage>
#include <QWidget>
#include <functional>

class StorageCaseImage : public QWidget
{
    Q_OBJECT
public:
    StorageCaseImage(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    const QImage &picture() const;
    void setPicture(const QImage &picture);
    void setPicture(std::function<QImage()> draw);

Q_SIGNALS:
    void mouseMoved(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    int m_index;
    mutable QImage m_picture;
    mutable std::function<QImage()> m_draw;
    QPoint m_pressPos;
    bool m_pressed = false;
};
