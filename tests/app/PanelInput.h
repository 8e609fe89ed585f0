#pragma once
// A person's hands on the panel: taking elements out of the case into the sockets, and the
// power sliders by mouse and keys. Everything goes through the panel's window.

#include "app/MeterPanel.h"
#include "meter/ui/ElementMime.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "tests/support/WindowInput.h"

#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <gtest/gtest.h>

namespace testing_support {

inline const QString ElementType = QString::fromLatin1(ElementMimeType);

inline void openCase(MeterPanel &panel)
{
    if (!panel.isCaseOpen())
        clickOn(panel.cmdCase);
    ASSERT_TRUE(panel.isCaseOpen());
}

// Scrolls the case with its scroll bar's arrows until the element's row is at the top.
inline void scrollCaseTo(MeterPanel &panel, int element)
{
    const int row = element / 5 + 1;
    QScrollBar *bar = panel.VScroll1;
    const int arrow = bar->width() / 2;
    while (bar->value() != row) {
        const QPoint at =
            bar->value() < row ? QPoint(arrow, bar->height() - arrow) : QPoint(arrow, arrow);
        clickOn(bar, at);
    }
}

// A person takes the element out of the open case and lets it go over the socket: the
// mouse passes over the element's picture, then the drag arrives at the socket.
inline bool dragElement(MeterPanel &panel, int element, int socket)
{
    openCase(panel);
    scrollCaseTo(panel, element);
    moveOver(panel.Image1[element]);
    return dropOver(panel.Picture1[socket], ElementType);
}

inline QRect thumbRect(const QScrollBar *bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider,
                                        bar);
}

// Puts the slider at a value with the keys: Home, then Right as often as needed.
inline void keyTo(MeterPanel &panel, PowerSlider *slider, int value)
{
    clickOn(slider, thumbRect(slider).center());
    pressKey(&panel, Qt::Key_Home);
    for (int i = 0; i < value; ++i)
        pressKey(&panel, Qt::Key_Right);
    ASSERT_EQ(slider->value(), value);
}

// Forward and reflected elements in their sockets and both sliders set by keys.
inline void setPowers(MeterPanel &panel, int forwardElement, int forward, int reflectedElement,
                      int reflected)
{
    ASSERT_TRUE(activateWindowOf(&panel));
    ASSERT_TRUE(dragElement(panel, forwardElement, 0));
    ASSERT_TRUE(dragElement(panel, reflectedElement, 1));
    keyTo(panel, panel.HScrollFWDPower, forward);
    keyTo(panel, panel.HScrollREFPower, reflected);
    if (panel.isCaseOpen())
        clickOn(panel.cmdCase);
}

} // namespace testing_support
