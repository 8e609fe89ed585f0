#pragma once
// Windows are laid out as on the instrument's drawings: each control gets its name (the
// object name tests find it by) and its place in twips, 15 to a pixel.

#include "platform/Twips.h"

#include <QString>
#include <QWidget>

namespace platform {

template <typename W>
W *placeTwips(W *widget, const QString &name, int left, int top, int width, int height)
{
    widget->setObjectName(name);
    widget->setGeometry(twipsRect(left, top, width, height));
    return widget;
}

template <typename W>
W *placeTwips(W *widget, const char *name, int left, int top, int width, int height)
{
    return placeTwips(widget, QString::fromLatin1(name), left, top, width, height);
}

} // namespace platform
