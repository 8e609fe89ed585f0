#include "shell/PopupMenuItems.h"

std::vector<PopupMenuItem> PopupMenuItems()
{
    const QString separator = QStringLiteral("/separator/");
    return {
        {0, QStringLiteral("Close"), PopupClose, false},
        {1, separator, PopupSeparator1, true},
        {2, QStringLiteral("Tips of the Day"), PopupTipsOfDay, false},
        {3, separator, PopupSeparator2, true},
        {4, QStringLiteral("Help Contents"), PopupHelpContents, false},
        {5, QStringLiteral("About Ostrel"), PopupAbout, false},
    };
}
