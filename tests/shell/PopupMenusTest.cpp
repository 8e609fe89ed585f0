#include "shell/ui/PopupMenus.h"
#include "platform/Clock.h"
#include "shell/HelpTopics.h"
#include "shell/ui/About.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/TipsOfDay.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

using namespace shell_test;

namespace {

class PopupMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        removeTipsOption();
        data.write(QStringLiteral("TOD.QVD"), "first tip\r\nsecond tip\r\n");
        main.window.show();
    }
    void TearDown() override
    {
        SetPopupMenuChooser({});
        delete AboutWindow();
        delete HelpViewerWindow();
        ReleaseTipsOfDayWindow();
        removeTipsOption();
    }

    // Opens the menu over the main window and picks `number` from it.
    void choose(int number)
    {
        SetPopupMenuChooser([this, number](QMenu &menu, QPoint) {
            shownMenu = &menu;
            return number;
        });
        ShowPopupMenu(&main.window);
    }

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
    FakeMainWindow main;
    QPointer<QMenu> shownMenu;
};

TEST_F(PopupMenuTest, ItemsInOrderWithTheirNumbers)
{
    QMenu menu;
    BuildPopupMenu(menu);
    const struct Item
    {
        const char *text;
        int number;
        bool separator;
    } expected[] = {{"Close", 1000, false},           {"", 1001, true},
                    {"Tips of the Day", 1002, false}, {"", 1003, true},
                    {"Help Contents", 1004, false},   {"About Ostrel", 1005, false}};
    const QList<QAction *> actions = menu.actions();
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
    EXPECT_EQ(PopupMenuTopLeft(QPoint(500, 300), QSize(120, 80)), QPoint(380, 300));
}

TEST_F(PopupMenuTest, DismissedMenuOrNumberWithoutCommandDoesNothing)
{
    const QStringList before = visibleWindows();
    for (int number : {0, 1001, 1003, 999, 1006}) {
        SCOPED_TRACE(number);
        choose(number);
        EXPECT_EQ(shownMenu, nullptr); // destroyed after use
        EXPECT_EQ(visibleWindows(), before);
        EXPECT_TRUE(main.window.isVisible());
    }
    EXPECT_EQ(AboutWindow(), nullptr);
    EXPECT_EQ(HelpViewerWindow(), nullptr);
    EXPECT_FALSE(storedTipsOption().isValid());
}

TEST_F(PopupMenuTest, CommandsOpenTheirWindows)
{
    choose(1005);
    ASSERT_NE(AboutWindow(), nullptr);
    EXPECT_TRUE(AboutWindow()->isVisible());

    choose(1004);
    ASSERT_NE(HelpViewerWindow(), nullptr);
    EXPECT_TRUE(HelpViewerWindow()->isVisible());
    EXPECT_EQ(HelpViewerWindow()->currentUrl(), HelpContentsUrl());

    choose(1002);
    EXPECT_TRUE(TipsOfDayWindow()->isVisible());
    EXPECT_EQ(TipsOfDayWindow()->lblTipText->text(), QStringLiteral("first tip"));
    EXPECT_TRUE(main.window.isVisible());
}

TEST_F(PopupMenuTest, CloseWaitsHalfASecondAnsweringEventsThenClosesTheMainWindow)
{
    bool timerRan = false;
    QTimer::singleShot(100, &main.window, [&] { timerRan = true; });
    const double start = platform::monotonicSeconds();
    choose(1000);
    EXPECT_GE(platform::monotonicSeconds() - start, 0.5);
    EXPECT_TRUE(timerRan);
    EXPECT_FALSE(main.window.isVisible());
}

TEST_F(PopupMenuTest, TipsCommandLeavesTheOptionAsItWas)
{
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
        ShowTipsOfDay();
        TipsOfDay *tips = TipsOfDayWindow();
        EXPECT_TRUE(tips->isVisible());
        EXPECT_EQ(tips->chkLoadTipsAtStartup->isChecked(), c.ticked);
        EXPECT_EQ(storedTipsOption().toString(), QString::fromLatin1(c.after));
        tips->cmdOK_Click();
        EXPECT_EQ(main.loads, 0); // the main window was up all along
        EXPECT_EQ(storedTipsOption().toString(), QString::fromLatin1(c.after));
    }

    // The user may still change it from the window.
    setTipsOption(QStringLiteral("0"));
    ShowTipsOfDay();
    TipsOfDayWindow()->chkLoadTipsAtStartup->click();
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("1"));
}

TEST_F(PopupMenuTest, TipsCommandWhileTipsAreOpenKeepsTheTipOnShow)
{
    ShowTipsOfDay();
    TipsOfDay *tips = TipsOfDayWindow();
    ASSERT_EQ(tips->lblTipText->text(), QStringLiteral("first tip"));
    ShowTipsOfDay();
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("first tip"));
    EXPECT_EQ(tips->Tips().count(), 2);
}

} // namespace
