#include "meter/ui/PowerSlider.h"

#include "platform/ui/FocusFrame.h"

#include <QKeyEvent>
#include <QPainter>

PowerSlider::PowerSlider(QWidget *parent) : QScrollBar(Qt::Horizontal, parent)
{
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
}

void PowerSlider::keyPressEvent(QKeyEvent *event)
{
    // QScrollBar inverts its controls so that Up and PageUp lower a vertical bar; on a
    // horizontal one that turns Left and Right round. Up, Down, PageUp, PageDown, Home and
    // End are already as they should be.
    switch (event->key()) {
    case Qt::Key_Left:
        triggerAction(isRightToLeft() ? SliderSingleStepAdd : SliderSingleStepSub);
        break;
    case Qt::Key_Right:
        triggerAction(isRightToLeft() ? SliderSingleStepSub : SliderSingleStepAdd);
        break;
    default:
        QScrollBar::keyPressEvent(event);
        return;
    }
    event->accept();
}

void PowerSlider::paintEvent(QPaintEvent *event)
{
    QScrollBar::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    platform::drawFocusFrame(painter, rect());
}
