#pragma once
// The main window's right-click menu (Close, Tips of the Day, Help Contents, About) and its
// four commands. The menu is built afresh each time and destroyed after use.

#include <QPoint>
#include <QSize>
#include <functional>

class QMenu;
class QWidget;

// Builds the menu, opens it at the mouse pointer (to the left of the pointer, top edge at the
// pointer), waits for a choice and runs it. A dismissed menu does nothing.
void ShowPopupMenu(QWidget *owner);
// The same menu opened from the keyboard (the menu key, Shift+F10): its top-left corner at
// `topLeft`, the focused control, wherever the mouse pointer happens to be.
void ShowPopupMenuAt(QWidget *owner, QPoint topLeft);

// Runs the command with this number; numbers without a command (0 for a dismissed menu, the
// separators) do nothing.
void RunPopupCommand(int number);

void CloseProgram();
// Opens the tips window whatever the user's start-up option says, and leaves the option as
// it was.
void ShowTipsOfDay();

// Fills an empty menu with the items; each action carries its command number as data.
void BuildPopupMenu(QMenu &menu);
// Top-left corner of a menu of this size that opens to the left of the pointer.
QPoint PopupMenuTopLeft(QPoint pointer, QSize menuSize);
