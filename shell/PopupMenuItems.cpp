/*
 * Lists the right-click menu entries in display order, pairing each text with the command number
 * the menu returns.
 */
#include "shell/PopupMenuItems.h"

#include "shell/Publisher.h"

std::vector<PopupMenuItem> PopupMenuItems()
{
    // Both separators share this text; their numbers and their flag tell them apart.
    const QString separator = QStringLiteral("/separator/");
    return {
        {QStringLiteral("Close"), PopupClose, false},
        {separator, PopupSeparator1, true},
        {QStringLiteral("Tips of the Day"), PopupTipsOfDay, false},
        {separator, PopupSeparator2, true},
        {QStringLiteral("Help Contents"), PopupHelpContents, false},
        {Publisher::withProductName("About %1"), PopupAbout, false},
    };
}
