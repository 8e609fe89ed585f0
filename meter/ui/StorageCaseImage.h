#pragma once
// One element picture in the storage case. It reports every mouse move (the last one before
// a drag names the dragged element) and starts a drag of its own when the mouse is dragged.
// From the keyboard it asks to be inserted (Enter or F: the forward socket, R: the
// reflected one) and to pass the focus on to a neighbour (the arrows, Home, End), and it
// draws a focus frame while it has the focus.
// The picture may be handed over drawn, or as the way to draw it: then it is drawn when it is
// first needed (painted, dragged, or copied into a socket), so that a start-up does not draw
// sixty pictures the closed case hides. Handed the way to draw it, it draws the picture in the
// screen's own pixels (the window's device pixel ratio), and again for a screen of another
// ratio.

#include <QImage>
#include <QWidget>
#include <functional>

class StorageCaseImage : public QWidget
{
    Q_OBJECT
public:
    StorageCaseImage(int index, QWidget *parent = nullptr);

    int index() const { return m_index; }
    // The picture for the screen the widget is on now.
    const QImage &picture() const;
    void setPicture(const QImage &picture);
    // draw(ratio) draws the picture at a device pixel ratio.
    void setPicture(std::function<QImage(qreal)> draw);

    // What the keys ask for.
    static constexpr int ForwardSocket = 0;
    static constexpr int ReflectedSocket = 1;

Q_SIGNALS:
    void mouseMoved(int index);
    void insertRequested(int index, int socket);
    // The focus should go `step` pictures on (negative: back); a row holds five.
    void stepRequested(int index, int step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    int m_index;
    mutable QImage m_picture;
    std::function<QImage(qreal)> m_draw;
    QPoint m_pressPos;
    bool m_pressed = false;
};
