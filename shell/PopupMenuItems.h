#pragma once
// The items of the main window's right-click menu, with the command numbers the menu returns;
// an item's place in the list is its position in the menu.

#include <QString>
#include <vector>

enum PopupCommand : int {
    PopupDismissed = 0,
    PopupClose = 1000,
    PopupSeparator1 = 1001,
    PopupTipsOfDay = 1002,
    PopupSeparator2 = 1003,
    PopupHelpContents = 1004,
    PopupAbout = 1005,
};

struct PopupMenuItem
{
    QString Text; // separators carry "/separator/", which is never displayed
    int Number;
    bool Separator;
};

std::vector<PopupMenuItem> PopupMenuItems();
