/*
 * Builds the right-click menu from PopupMenuItems and runs it modally at a place worked out from
 * its size hint. The menu is deleted before the chosen command runs, so no command runs with the
 * menu still open. Command numbers travel as action data; a dismissed menu gives PopupDismissed,
 * which RunPopupCommand ignores.
 */
#include "shell/ui/PopupMenus.h"

#include "platform/Clock.h"
#include "shell/PopupMenuItems.h"
#include "shell/TipsOption.h"
#include "shell/ui/About.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/MainWindowLink.h"
#include "shell/ui/TipsOfDay.h"

#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QEventLoop>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <utility>

namespace {

int execMenu(QMenu &menu, QPoint topLeft)
{
    const QAction *chosen = menu.exec(topLeft);
    // exec returns nullptr when the menu closes without a choice.
    return chosen ? chosen->data().toInt() : PopupDismissed;
}

// The menu may outlive neither its owner nor this call; the pointer tells whether the owner
// took it along while the menu was open.
void runPopupMenu(QWidget *owner, const std::function<QPoint(QSize)> &placeFor)
{
    QPointer<QMenu> menu = new QMenu(owner);
    menu->setObjectName(QStringLiteral("PopupMenu"));
    BuildPopupMenu(*menu);
    // The size hint is read before exec so that the pointer placement can put the menu to the left
    // of the pointer.
    const int chosen = execMenu(*menu, placeFor(menu->sizeHint()));
    // Deleting a null QPointer does nothing, so this line is also fine when the owner destroyed
    // the menu while it was open.
    delete menu.data();

    RunPopupCommand(chosen);
}

} // namespace

void BuildPopupMenu(QMenu &menu)
{
    for (const PopupMenuItem &item : PopupMenuItems()) {
        // Separators get the item's number as data too; RunPopupCommand has no case for them.
        QAction *action = item.Separator ? menu.addSeparator() : menu.addAction(item.Text);
        action->setData(item.Number);
    }
}

QPoint PopupMenuTopLeft(QPoint pointer, QSize menuSize)
{
    // A pointer at (500, 300) and a menu 180 wide give (320, 300), so the menu's right edge meets
    // the pointer.
    return QPoint(pointer.x() - menuSize.width(), pointer.y());
}

void ShowPopupMenu(QWidget *owner)
{
    runPopupMenu(owner, [](QSize size) { return PopupMenuTopLeft(QCursor::pos(), size); });
}

void ShowPopupMenuAt(QWidget *owner, QPoint topLeft)
{
    runPopupMenu(owner, [topLeft](QSize) { return topLeft; });
}

void RunPopupCommand(int number)
{
    switch (number) {
    case PopupClose:
        CloseProgram();
        break;
    case PopupTipsOfDay:
        ShowTipsOfDay();
        break;
    case PopupHelpContents:
        ShowHelpContents(MainWindowLink::window());
        break;
    case PopupAbout:
        ShowAbout();
        break;
    default:
        break;
    }
}

void CloseProgram()
{
    // Half a second in which the window keeps answering, as the menu fades away.
    const double deadline = platform::monotonicSeconds() + 0.5;
    // Each pass waits in a local event loop for the time left, rounded up to whole milliseconds
    // and at least 1. A timer that fires early just adds another pass; for example, 0.2004 s left
    // waits 201 ms.
    for (double left = 0.5; left > 0; left = deadline - platform::monotonicSeconds()) {
        QEventLoop wait;
        QTimer::singleShot(std::max(1, int(std::ceil(left * 1000))), Qt::PreciseTimer, &wait,
                           &QEventLoop::quit);
        wait.exec();
    }
    if (QWidget *main = MainWindowLink::window())
        main->close();
}

void ShowTipsOfDay()
{
    // Read before the option is forced to 1, so that the box can show the user's own choice again
    // after the load.
    const int remembered = ReadShowTipsAtStartup();
    // The window closes itself during its load when the option is 0.
    WriteShowTipsAtStartup(1);
    TipsOfDay *tips = TipsOfDayWindow();
    if (!tips->isVisible())
        tips->Form_Load();
    tips->chkLoadTipsAtStartup->setChecked(remembered != 0);
    tips->show();
    tips->raise();
    tips->activateWindow();
    // Writes the box's state back, which puts the stored option back to the remembered 0 or 1.
    WriteShowTipsAtStartup(tips->chkLoadTipsAtStartup->isChecked() ? 1 : 0);
}
