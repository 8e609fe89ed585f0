#pragma once
// What a screen reader reads from a control our own code draws, a meter face or a socket,
// or from a readout: its reading, as the accessible value ("Forward power 50 watts"),
// announced to assistive technology when it changes. The control's name and description
// are set the ordinary way (QWidget::setAccessibleName/Description).
//
// The reading is worded only when something asks for it: a slider step costs nothing here
// while no screen reader listens.

#include <QString>
#include <functional>

class QWidget;

namespace platform {

// Makes the widget an indicator whose value is what `reading` returns. Call it once while
// the widget is built, before anything asks for its accessible interface (setting its
// accessible name does).
void setAccessibleReading(QWidget *widget, std::function<QString()> reading);
// Tells a listening screen reader that the widget's reading has changed (when it says
// something other than what was last announced).
void accessibleReadingChanged(QWidget *widget);
QString accessibleReading(const QWidget *widget);

} // namespace platform
