#pragma once
// A power slider below a socket: a horizontal scroll bar that answers the keys as the
// platform's horizontal scroll bars do (Right, Down and PageDown raise; Left, Up and PageUp
// lower; Home and End go to the ends), has no context menu of its own and draws a focus
// frame while it has the focus (the style draws none on a scroll bar).

#include <QScrollBar>

class PowerSlider : public QScrollBar
{
    Q_OBJECT
public:
    explicit PowerSlider(QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
};
