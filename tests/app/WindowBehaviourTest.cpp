// The panel's window-wide behaviour: double-clicks, presses, the right-click menu, context
// help and the end of the program.

#include "app/MeterPanel.h"
#include "meter/ui/PowerSlider.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/VSWRChart.h"
#include "shell/HelpTopics.h"
#include "shell/UserSettings.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/PopupMenus.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include "meter/ui/ElementSocket.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace testing_support;

TEST(WindowBehaviourTest, DoubleClicksMinimizeFromTheFacesButNotFromTheSocketRow)
{
    TempDataDir data;
    auto panel = startActivePanel();
    const struct Case
    {
        const char *surface;
        bool minimizes;
    } cases[] = {
        {"Picture3_0", true},    {"Picture3_1", true},        {"FrameControls", true},
        {"FrameCommands", true}, {"FrameSlugSockets", false}, {"lblFwdSlug_0", false},
        {"lblVSWR", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.surface);
        // The state is reset first so that a minimize left over from the previous case cannot make
        // a false expectation pass.
        panel->setWindowState(Qt::WindowNoState);
        auto *w = panel->findChild<QWidget *>(QLatin1String(c.surface));
        ASSERT_NE(w, nullptr);
        // A point of the surface itself, clear of the controls on it.
        doubleClickOn(w, w == panel->FrameSlugSockets ? QPoint(106, 30) : QPoint(3, 3));
        // windowState() is a set of flags, so the mask tests only the minimized flag and ignores
        // any other flag that may be set alongside it.
        EXPECT_EQ(bool(panel->windowState() & Qt::WindowMinimized), c.minimizes);
    }
}

// After each press, two moves and a release, the position is compared with the one taken before
// the loop, so a drag started from any of the three controls fails its own case.
TEST(WindowBehaviourTest, PressingOnAControlNeverMovesTheWindow)
{
    TempDataDir data;
    auto panel = startActivePanel();
    const QPoint start = panel->pos();
    // The casts give the braced list one element type; without them the three differently typed
    // pointers could not form an initializer list.
    for (QWidget *w :
         {static_cast<QWidget *>(panel->lblFwdSlug[1]), static_cast<QWidget *>(panel->cmdCase),
          static_cast<QWidget *>(panel->Picture1[0])}) {
        SCOPED_TRACE(w->objectName().toStdString());
        pressOn(w, QPoint(5, 5));
        moveOver(w, QPoint(30, 20));
        moveOver(w, QPoint(60, 40));
        releaseOn(w, QPoint(60, 40));
        EXPECT_EQ(panel->pos(), start);
    }
}

TEST(WindowBehaviourTest, RightButtonReleaseOpensTheMenuOnTheListedSurfacesOnly)
{
    TempDataDir data;
    auto panel = startActivePanel();
    const struct Case
    {
        const char *name;
        bool opens;
    } cases[] = {
        {"FrameControls", true},  {"FrameSlugSockets", true}, {"lblBand", true},
        {"lblSWRValue", true},    {"lblVSWR", true},          {"Picture1_1", true},
        {"Picture2", true},       {"Picture3_0", true},       {"lblRefSlug_2", true},
        {"FrameCommands", false}, {"lblFwdPower", false},     {"cmdClose", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh watcher per case makes the count belong to this click alone.
        PopupMenuWatch menus;
        auto *w = panel->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        clickOn(w, QPoint(4, 4), Qt::RightButton);
        // Events posted by the click get a chance to run before the count, so a menu shown that
        // way is still counted.
        QApplication::processEvents();
        // An opening surface must show exactly one menu, not two.
        EXPECT_EQ(menus.opened(), c.opens ? 1 : 0);
    }
}

namespace {

// Opens or closes the storage case with its button; the slide runs within the click.
void setCaseOpen(MeterPanel &panel, bool open)
{
    // Clicking only when the state differs makes a call with the current state a no-op; the assert
    // then proves the click really toggled the case.
    if (panel.isCaseOpen() != open)
        clickOn(panel.cmdCase);
    ASSERT_EQ(panel.isCaseOpen(), open);
}

} // namespace

// Four gestures are tried on each surface in turn: drag, double-click, right click and wheel.
// After each one the window is put back (moved home, un-minimized and reactivated, scrolled back)
// so the next gesture and the next case start from the same place.
TEST(WindowBehaviourTest, EachSurfaceDragsMinimizesScrollsAndOpensTheMenuAsListed)
{
    TempDataDir data;
    auto panel = startActivePanel();
    constexpr int Skip = -1; // the gesture does something else there (opens the case, drags)
    const struct Case
    {
        const char *surface; // "MeterPanel": the window itself, between its frames
        QPoint at;           // a point of the surface itself, clear of the controls on it
        bool caseOpen;       // the case surfaces are only in reach with the case out
        // The expectations are ints rather than bools so that Skip can be stored; each is turned
        // into a bool only when compared.
        int drags, minimizes, opensMenu, scrollsCase;
    } cases[] = {
        {"MeterPanel", {2, 450}, false, 1, 1, 1, 0},
        {"Picture3_0", {3, 3}, false, 1, 1, 1, 0},
        {"Picture3_1", {150, 3}, false, 1, 1, 1, 0},
        {"FrameSlugSockets", {106, 30}, false, 1, 0, 1, 0},
        {"FrameControls", {3, 3}, false, 1, 1, 1, 0},
        {"FrameCommands", {3, 3}, false, 0, 1, 0, 0},
        {"lblFwdSlug_0", {4, 4}, false, 0, 0, 1, 0},
        {"lblRefSlug_2", {4, 4}, false, 0, 0, 1, 0},
        {"lblcboAntenna", {4, 4}, false, 0, 0, 1, 0},
        {"lblSWRValue", {4, 4}, false, 0, 0, 1, 0},
        {"lblVSWR", {4, 4}, false, 0, 0, 1, 0},
        {"lblFwdPower", {4, 4}, false, 0, 0, 0, 0},
        {"Picture1_1", {4, 4}, false, 0, Skip, 1, 0},
        {"Picture2", {3, 3}, true, 0, 0, 1, 1},
        {"Image1_0", {4, 4}, true, Skip, Skip, 1, 1},
        // (A right click on a scroll bar opens its own menu.)
        {"VScroll1", {4, 40}, true, Skip, Skip, Skip, 1},
    };
    const QPoint start = panel->pos();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.surface);
        setCaseOpen(*panel, c.caseOpen);
        // findChild searches only children, so the window itself is chosen by name here.
        QWidget *w = qstrcmp(c.surface, "MeterPanel") == 0
                         ? panel.get()
                         : panel->findChild<QWidget *>(QLatin1String(c.surface));
        ASSERT_NE(w, nullptr);
        const QPoint inPanel = w->mapTo(panel.get(), c.at);
        QWidget *hit = panel->childAt(inPanel);
        // childAt gives nullptr where no child lies, which means the panel itself. The point must
        // hit exactly this surface, so a control lying over it, or a wrong offset, fails before
        // any gesture is tried.
        ASSERT_EQ(hit ? hit : panel.get(), w);

        if (c.drags != Skip) {
            pressOn(w, c.at);
            moveOver(w, c.at + QPoint(20, 10));
            moveOver(w, c.at + QPoint(40, 20));
            releaseOn(w, c.at + QPoint(40, 20));
            EXPECT_EQ(panel->pos() != start, bool(c.drags));
            // Moving back keeps the comparison with start valid for the next surface.
            panel->move(start);
        }
        if (c.minimizes != Skip) {
            doubleClickOn(w, c.at);
            EXPECT_EQ(bool(panel->windowState() & Qt::WindowMinimized), bool(c.minimizes));
            panel->setWindowState(Qt::WindowNoState);
            ASSERT_TRUE(activateWindowOf(panel.get()));
        }
        if (c.opensMenu != Skip) {
            PopupMenuWatch menus;
            clickOn(w, c.at, Qt::RightButton);
            QApplication::processEvents();
            EXPECT_EQ(menus.opened(), c.opensMenu);
        }
        if (c.scrollsCase != Skip) {
            const int row = panel->VScroll1->value();
            wheelOver(w, -1, c.at);
            // Wheeling by -1 must move the case one row on, for example from row 3 to row 4, or
            // leave it at 3 where the surface does not scroll.
            EXPECT_EQ(panel->VScroll1->value(), c.scrollsCase ? row + 1 : row);
            // Back where the pointer is: the case may have taken the surface away under it.
            if (panel->VScroll1->value() != row)
                wheelOver(panel.get(), 1, inPanel);
            ASSERT_EQ(panel->VScroll1->value(), row);
        }
    }
}

// Case order matters: the first case relies on the focus the panel starts with, and later cases
// click their control to move the focus on.
TEST(WindowBehaviourTest, F1OpensTheTopicOfTheFocusedControl)
{
    TempDataDir data;
    auto panel = startPanel();
    // The empty reflected socket prompts when its slider takes the focus.
    MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
    const struct Case
    {
        QWidget *control; // clicked into; nullptr: the focus the panel starts with
        int topic;
    } cases[] = {
        {nullptr, 9017}, // Open Case
        {panel->HScrollREFPower, 9009},
        {panel->lstFrequency, 9016},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.topic);
        ASSERT_TRUE(activateWindowOf(panel.get()));
        if (c.control) {
            clickOn(c.control);
            ASSERT_TRUE(c.control->hasFocus());
        }
        pressKey(panel.get(), Qt::Key_F1);
        ASSERT_NE(HelpViewerWindow(), nullptr);
        // The viewer's current page must be the URL for this topic, so F1 has to pick the topic of
        // whichever control holds the focus.
        EXPECT_EQ(HelpViewerWindow()->currentUrl(), HelpTopicUrl(c.topic));
    }
}

TEST(WindowBehaviourTest, ClosingThePanelClosesTheGraphAndEndsTheProgram)
{
    TempDataDir data;
    bool ended = false;
    // The callback passed to the panel marks the end of the program. The graph is shown first so
    // that the test proves closing the panel hides it as well.
    auto panel = startActivePanel([&ended] { ended = true; });
    clickOn(panel->cmdSWRChart);
    ASSERT_TRUE(panel->graphWindow()->isVisible());
    // Showing the graph window may take activation away, so the panel is made active before its
    // close button is clicked.
    ASSERT_TRUE(activateWindowOf(panel.get()));
    clickOn(panel->cmdClose);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->graphWindow()->isVisible());
}

TEST(WindowBehaviourTest, TabWalksTheControlsInThePanelsOrderFromOpenCase)
{
    TempDataDir data;
    auto panel = startActivePanel();
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdCase);
    // The reflected slider of an empty socket prompts as it is passed.
    MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
    const QWidget *expected[] = {
        panel->cmdSWRChart,  panel->cmdClose,        panel->cboAntenna,      panel->cboBand,
        panel->lstFrequency, panel->HScrollFWDPower, panel->HScrollREFPower, panel->cmdAddEntry};
    for (const QWidget *next : expected) {
        // A disabled Add Entry is skipped by the focus chain.
        if (!next->isEnabled())
            continue;
        pressKey(panel.get(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        // Focus landing on a direct child of the expected control counts as that control; a deeper
        // descendant does not count, because the loop climbs only while the parent is the expected
        // one.
        while (focus && focus != next && focus->parentWidget() == next)
            focus = focus->parentWidget();
        EXPECT_EQ(focus, next) << next->objectName().toStdString() << " got "
                               << (focus ? focus->objectName().toStdString() : "none");
    }
}

TEST(WindowBehaviourTest, EnterPressesTheFocusedButton)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_EQ(QApplication::focusWidget(), panel->cmdCase);
    pressKey(panel.get(), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), panel->cmdSWRChart);
    pressKey(panel.get(), Qt::Key_Return);
    EXPECT_TRUE(panel->graphWindow()->isVisible());

    ASSERT_TRUE(activateWindowOf(panel.get()));
    panel->cmdCase->setFocus(Qt::TabFocusReason);
    // Qt::Key_Enter is the keypad key and differs from Key_Return; both must press the focused
    // button.
    pressKey(panel.get(), Qt::Key_Enter); // the keypad's
    EXPECT_TRUE(panel->isCaseOpen());
}
