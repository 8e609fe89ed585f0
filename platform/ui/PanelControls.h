#pragma once
// The controls both windows build the same way: navy text and navy headings, placed in
// twips (TwipsLayout).

#include <QPalette>
#include <initializer_list>

class QLabel;
class QWidget;

namespace platform {

// Navy for the given roles in the active and inactive colour groups only: a disabled
// control keeps the style's disabled look.
void setNavyText(QWidget *widget, std::initializer_list<QPalette::ColorRole> roles);

// A heading: navy text over whatever lies behind it.
QLabel *navyHeading(QWidget *parent, const char *name, const char *text, int left, int top,
                    int width, int height);

} // namespace platform
