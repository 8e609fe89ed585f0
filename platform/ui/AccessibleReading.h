#pragma once
// What a screen reader reads from a control our own code draws, a meter face or a socket,
// or from a readout: its reading, as the accessible value ("Forward power 50 watts"),
// announced to assistive technology each time it changes. The control's name and
// description are set the ordinary way (QWidget::setAccessibleName/Description).

#include <QString>

class QWidget;

namespace platform {

// Makes the widget an indicator whose value is `reading`. Call it first while the widget is
// built, before anything asks for its accessible interface (setting its accessible name
// does), and again with each new reading; an unchanged reading is not announced again.
void setAccessibleReading(QWidget *widget, const QString &reading);
QString accessibleReading(const QWidget *widget);

} // namespace platform
