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

using testing_support::TempDataDir;

namespace {

// Counts the menus the panel opens; each is dismissed.
struct MenuCounter
{
    MenuCounter()
    {
        previous = SetPopupMenuChooser([this](QMenu &, QPoint) {
            ++opened;
            return 0;
        });
    }
    ~MenuCounter() { SetPopupMenuChooser(previous); }
    PopupMenuChooser previous;
    int opened = 0;
};

} // namespace

TEST(WindowBehaviour, DoubleClicksMinimizeFromTheFacesButNotFromTheSocketRow)
{
    TempDataDir data;
    auto panel = startPanel();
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
        panel->setWindowState(Qt::WindowNoState);
        auto *w = panel->findChild<QWidget *>(QLatin1String(c.surface));
        ASSERT_NE(w, nullptr);
        QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
        EXPECT_EQ(bool(panel->windowState() & Qt::WindowMinimized), c.minimizes);
    }
    panel->setWindowState(Qt::WindowMinimized);
    panel->ToggleWindowState();
    EXPECT_EQ(panel->windowState(), Qt::WindowNoState);
}

TEST(WindowBehaviour, PressingOnAControlNeverMovesTheWindow)
{
    TempDataDir data;
    auto panel = startPanel();
    const QPoint start = panel->pos();
    for (QWidget *w :
         {static_cast<QWidget *>(panel->lblFwdSlug[1]), static_cast<QWidget *>(panel->cmdCase),
          static_cast<QWidget *>(panel->Picture1[0])}) {
        SCOPED_TRACE(w->objectName().toStdString());
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(w, QPoint(60, 40));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(60, 40));
        EXPECT_EQ(panel->pos(), start);
    }
}

TEST(WindowBehaviour, RightButtonReleaseOpensTheMenuOnTheListedSurfacesOnly)
{
    TempDataDir data;
    auto panel = startPanel();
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
        MenuCounter menus;
        auto *w = panel->findChild<QWidget *>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr);
        QTest::mouseRelease(w, Qt::RightButton, Qt::NoModifier, QPoint(4, 4));
        EXPECT_EQ(menus.opened, c.opens ? 1 : 0);
    }
}

TEST(WindowBehaviour, F1OpensTheTopicOfTheFocusedControl)
{
    TempDataDir data;
    auto panel = startPanel();
    const struct Case
    {
        QWidget *control;
        int topic;
    } cases[] = {
        {panel->cmdCase, 9017},
        {panel->HScrollREFPower, 9009},
        {panel->lstFrequency, 9016},
    };
    // The empty reflected socket prompts when its slider takes the focus.
    testing_support::MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
    for (const Case &c : cases) {
        c.control->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(panel.get(), Qt::Key_F1);
        ASSERT_NE(HelpViewerWindow(), nullptr);
        EXPECT_EQ(HelpViewerWindow()->currentUrl(), HelpTopicUrl(c.topic)) << c.topic;
    }
}

TEST(WindowBehaviour, ClosingThePanelClosesTheGraphAndEndsTheProgram)
{
    TempDataDir data;
    bool ended = false;
    auto panel = startPanel([&ended] { ended = true; });
    panel->cmdSWRChart_Click();
    ASSERT_TRUE(panel->graphWindow()->isVisible());
    QTest::mouseClick(panel->cmdClose, Qt::LeftButton);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(panel->graphWindow()->isVisible());
}

TEST(WindowBehaviour, TabWalksTheControlsInThePanelsOrderFromOpenCase)
{
    TempDataDir data;
    auto panel = startPanel();
    QApplication::setActiveWindow(panel.get());
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdCase);
    // The reflected slider of an empty socket prompts as it is passed.
    testing_support::MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
    const QWidget *expected[] = {
        panel->cmdSWRChart,  panel->cmdClose,        panel->cboAntenna,      panel->cboBand,
        panel->lstFrequency, panel->HScrollFWDPower, panel->HScrollREFPower, panel->cmdAddEntry};
    for (const QWidget *next : expected) {
        // A disabled Add Entry is skipped by the focus chain.
        if (!next->isEnabled())
            continue;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget *focus = QApplication::focusWidget();
        while (focus && focus != next && focus->parentWidget() == next)
            focus = focus->parentWidget();
        EXPECT_EQ(focus, next) << next->objectName().toStdString() << " got "
                               << (focus ? focus->objectName().toStdString() : "none");
    }
}
