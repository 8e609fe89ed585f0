/*
 * Tests the main window's right-click popup menu: the items BuildPopupMenu adds, where
 * PopupMenuTopLeft places the menu, that dismissing it has no effect, and what RunPopupCommand
 * does for each item. Each test uses a FakeMainWindow whose PopupOwner opens the menu when the
 * right button is released. The data directory holds a two-line TOD.QVD, and the tips option is
 * removed before and after each test. rightClickPopupMenu passes the open menu to a callback that
 * acts on it and must close it. TearDown removes the windows that commands opened, so
 * visibleWindows starts from the same set in every test.
 */
#include "shell/ui/PopupMenus.h"
#include "platform/Clock.h"
#include "shell/HelpTopics.h"
#include "shell/ui/About.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/TipsOfDay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace shell_test;
using testing_support::clickMenuItem;
using testing_support::clickOn;
using testing_support::moveOver;
using testing_support::pressKey;
using testing_support::rightClickPopupMenu;

namespace {

class PopupMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts each test with the option absent, so no value stored by an earlier test decides
        // whether the tips box is ticked.
        removeTipsOption();
        // Two tips, so a test can tell the first tip from the second and check that reopening does
        // not add the file twice.
        data.write(QStringLiteral("TOD.QVD"), "first tip\r\nsecond tip\r\n");
        // Room on every side, so the menu opens where the pointer puts it.
        main.window.setGeometry(200, 150, 400, 300);
        // Right-clicks are delivered to this window, so it must be active; the ASSERT stops the
        // test here if activation fails.
        ASSERT_TRUE(testing_support::activateWindowOf(&main.window));
    }
    void TearDown() override
    {
        // Each test may open About, Help or Tips; tearing them down keeps them out of the next
        // test's visibleWindows. Deleting a null pointer does nothing when a test opened none.
        delete AboutWindow();
        delete HelpViewerWindow();
        ReleaseTipsOfDayWindow();
        removeTipsOption();
    }

    // Names of the visible top-level windows. Menus are left out because the popup is itself a
    // top-level widget while it is open. The list is sorted, so comparisons do not depend on the
    // order Qt returns windows in.
    static QStringList visibleWindows()
    {
        QStringList names;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<QMenu *>(w))
                names << w->objectName();
        names.sort();
        return names;
    }

    testing_support::TempDataDir data{false};
    // Its constructor turns off quit-on-last-window-closed and links MainWindowLink to its window,
    // so Close and the tips window act on it.
    FakeMainWindow main;
};

TEST_F(PopupMenuTest, ItemsInOrderWithTheirNumbers)
{
    QMenu menu;
    BuildPopupMenu(menu);
    // Separators have no text to compare, but they still carry numbers (1001, 1003), so every
    // action's data() is checked, separators included.
    const struct Item
    {
        const char *text;
        int number;
        bool separator;
    } expected[] = {{"Close", 1000, false},           {"", 1001, true},
                    {"Tips of the Day", 1002, false}, {"", 1003, true},
                    {"Help Contents", 1004, false},   {"About Ostrel", 1005, false}};
    const QList<QAction *> actions = menu.actions();
    // Checked first, so the indexed loop below cannot read past the list.
    ASSERT_EQ(actions.size(), 6);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actions[i]->isSeparator(), expected[i].separator);
        if (!expected[i].separator) {
            EXPECT_EQ(actions[i]->text(), QString::fromLatin1(expected[i].text));
        }
        EXPECT_EQ(actions[i]->data().toInt(), expected[i].number);
        EXPECT_TRUE(actions[i]->isEnabled());
        EXPECT_FALSE(actions[i]->isChecked());
        EXPECT_EQ(actions[i]->menu(), nullptr);
    }
}

TEST_F(PopupMenuTest, OpensToTheLeftOfThePointer)
{
    // The menu's right edge sits at the pointer: x = 500 − 120 = 380, and y stays at 300.
    EXPECT_EQ(PopupMenuTopLeft(QPoint(500, 300), QSize(120, 80)), QPoint(380, 300));

    // Near the window's top and right, so the menu fits below the pointer and to its left, and the
    // screen does not shift it.
    const QPoint at(300, 40);
    QRect shown;
    ASSERT_TRUE(rightClickPopupMenu(
        &main.window,
        [&](QMenu *menu) {
            shown = menu->geometry();
            // Closes the menu so that rightClickPopupMenu can return.
            pressKey(menu, Qt::Key_Escape);
        },
        at));
    const QPoint pointer = main.window.mapToGlobal(at);
    // The same rule in global coordinates: left = pointer x − menu width, top = pointer y.
    EXPECT_EQ(shown.topLeft(), QPoint(pointer.x() - shown.width(), pointer.y()));
}

TEST_F(PopupMenuTest, DismissedMenuDoesNothing)
{
    const QPoint aboveTheMenu(5, 5); // the menu's top edge is at the pointer, below this
    const struct Way
    {
        const char *name;
        std::function<void(QMenu *, QWidget *owner)> dismiss;
    } ways[] = {
        {"Escape", [](QMenu *menu, QWidget *) { pressKey(menu, Qt::Key_Escape); }},
        {"click elsewhere",
         [&](QMenu *menu, QWidget *owner) {
             // Guards the case: a click inside the menu would choose an item instead of dismissing
             // it.
             ASSERT_FALSE(menu->geometry().contains(owner->mapToGlobal(aboveTheMenu)));
             clickOn(owner, aboveTheMenu);
         }},
        {"click on a separator, then Escape",
         [](QMenu *menu, QWidget *) {
             // Action 1 is the first separator, number 1001.
             const QPoint at = menu->actionGeometry(menu->actions().at(1)).center();
             // The pointer is moved first, so the menu sees it over the separator before the
             // click.
             moveOver(menu, at);
             clickOn(menu, at);
             // A click on a separator may leave the menu open; Escape then closes it, so the
             // callback ends with the menu gone either way.
             if (menu->isVisible())
                 pressKey(menu, Qt::Key_Escape);
         }},
    };
    // Every way of dismissing the menu must leave this set of windows unchanged.
    const QStringList before = visibleWindows();
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // Becomes null when the menu object is deleted, so after the call the test can tell a
        // destroyed menu from a merely hidden one.
        QPointer<QMenu> shown;
        ASSERT_TRUE(rightClickPopupMenu(&main.window, [&](QMenu *menu) {
            shown = menu;
            way.dismiss(menu, &main.window);
        }));
        EXPECT_TRUE(shown.isNull()); // destroyed after use
        EXPECT_EQ(visibleWindows(), before);
        EXPECT_TRUE(main.window.isVisible());
    }

    // Numbers without a command (the separators', unknown ones) are ignored as well.
    for (int number : {0, 1001, 1003, 999, 1006}) {
        SCOPED_TRACE(number);
        // 999 and 1006 lie just outside the item numbers 1000–1005; 0 is below all of them.
        RunPopupCommand(number);
        EXPECT_EQ(visibleWindows(), before);
    }
    EXPECT_EQ(AboutWindow(), nullptr);
    EXPECT_EQ(HelpViewerWindow(), nullptr);
    // None of the dismissals and none of the ignored numbers wrote the tips option.
    EXPECT_FALSE(storedTipsOption().isValid());
}

TEST_F(PopupMenuTest, CommandsOpenTheirWindows)
{
    main.chooseFromMenu(QStringLiteral("About Ostrel"));
    ASSERT_NE(AboutWindow(), nullptr);
    EXPECT_TRUE(AboutWindow()->isVisible());

    // By keyboard: Down steps over the separators.
    ASSERT_TRUE(rightClickPopupMenu(&main.window, [](QMenu *menu) {
        // The first Down selects Close; the next two skip a separator each, landing on Tips of the
        // Day and then Help Contents.
        for (int i = 0; i < 3; ++i)
            pressKey(menu, Qt::Key_Down);
        ASSERT_NE(menu->activeAction(), nullptr);
        EXPECT_EQ(menu->activeAction()->text(), QStringLiteral("Help Contents"));
        pressKey(menu, Qt::Key_Return);
    }));
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(HelpViewerWindow()->isVisible());
    // Help Contents opens the viewer on the contents page.
    EXPECT_EQ(HelpViewerWindow()->currentUrl(), HelpContentsUrl());

    main.chooseFromMenu(QStringLiteral("Tips of the Day"));
    EXPECT_TRUE(TipsOfDayWindow()->isVisible());
    // The first line of the file written in SetUp.
    EXPECT_EQ(TipsOfDayWindow()->lblTipText->text(), QStringLiteral("first tip"));
    EXPECT_TRUE(main.window.isVisible());
}

TEST_F(PopupMenuTest, CloseWaitsHalfASecondAnsweringEventsThenClosesTheMainWindow)
{
    bool timerRan = false;
    double start = 0;
    ASSERT_TRUE(rightClickPopupMenu(&main.window, [&](QMenu *menu) {
        // This fires 100 ms into the close's half-second wait only if events are processed during
        // it, and timerRan records that.
        QTimer::singleShot(100, &main.window, [&] { timerRan = true; });
        // Taken just before the click, so the measured span covers the whole wait.
        start = platform::monotonicSeconds();
        clickMenuItem(menu, QStringLiteral("Close"));
    }));
    EXPECT_GE(platform::monotonicSeconds() - start, 0.5);
    EXPECT_TRUE(timerRan);
    // The main window is hidden only after the wait.
    EXPECT_FALSE(main.window.isVisible());
}

TEST_F(PopupMenuTest, TipsCommandLeavesTheOptionAsItWas)
{
    // Each case gives the stored option (or none), whether the box shows ticked, and the value
    // stored after the window opens. An absent option shows ticked and is stored as "1".
    const struct Case
    {
        const char *name;
        const char *stored; // nullptr: absent
        bool ticked;
        const char *after;
    } cases[] = {
        {"off", "0", false, "0"},
        {"on", "1", true, "1"},
        {"absent", nullptr, true, "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.stored)
            setTipsOption(QString::fromLatin1(c.stored));
        else
            removeTipsOption();
        // Opening from the menu keeps "0" and "1" as they were; only an absent option gets
        // written, as "1".
        main.chooseFromMenu(QStringLiteral("Tips of the Day"));
        TipsOfDay *tips = TipsOfDayWindow();
        EXPECT_TRUE(tips->isVisible());
        EXPECT_EQ(tips->chkLoadTipsAtStartup->isChecked(), c.ticked);
        EXPECT_EQ(storedTipsOption().toString(), QString::fromLatin1(c.after));
        // OK hides the window without touching the stored option.
        clickOn(tips->cmdOK);
        EXPECT_FALSE(tips->isVisible());
        EXPECT_EQ(main.loads, 0); // the main window was up all along
        EXPECT_EQ(storedTipsOption().toString(), QString::fromLatin1(c.after));
    }

    // The user may still change it from the window.
    setTipsOption(QStringLiteral("0"));
    main.chooseFromMenu(QStringLiteral("Tips of the Day"));
    // The box is clicked itself, not its text; changing it from "0" stores "1" at once.
    clickCheckBox(TipsOfDayWindow()->chkLoadTipsAtStartup);
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("1"));
}

TEST_F(PopupMenuTest, TipsCommandWhileTipsAreOpenKeepsTheTipOnShow)
{
    main.chooseFromMenu(QStringLiteral("Tips of the Day"));
    TipsOfDay *tips = TipsOfDayWindow();
    ASSERT_EQ(tips->lblTipText->text(), QStringLiteral("first tip"));
    // A second choice while the window is open neither moves to the next tip nor reloads the shown
    // one.
    main.chooseFromMenu(QStringLiteral("Tips of the Day"));
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("first tip"));
    // The file's two lines are not appended again, so the list still holds two tips.
    EXPECT_EQ(tips->Tips().count(), 2);
}

} // namespace
