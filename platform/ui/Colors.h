#pragma once
// Colours of the instrument's tables are written 0x00BBGGRR; the panel's own are named in
// PanelColors.

#include "platform/PanelColors.h"
#include "platform/Twips.h"

#include <QColor>

namespace platform {

inline QColor colorFromBgr(unsigned bgr)
{
    return QColor(int(bgrRed(bgr)), int(bgrGreen(bgr)), int(bgrBlue(bgr)));
}

} // namespace platform
