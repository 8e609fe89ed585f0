#pragma once
// Shared by the shell window tests: a stand-in main window registered with MainWindowLink
// that opens the popup menu as the real one does, direct access to the per-user tips
// option, and the check of a window's Browse button.

#include "shell/ui/MainWindowLink.h"
#include "shell/ui/PopupMenus.h"
#include "tests/support/ScopedOverride.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QMouseEvent>
#include <QSettings>
#include <QString>
#include <QTest>
#include <QUrl>
#include <QVariant>
#include <QWidget>
#include <gtest/gtest.h>

namespace shell_test {

inline QSettings userOptions()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Ostrel"),
                     QStringLiteral("Ostrelsim"));
}

inline const QString TipsOptionKey = QStringLiteral("Options/Show Tips at Startup");

// The stored text, or a null QVariant when the option is absent.
inline QVariant storedTipsOption()
{
    return userOptions().value(TipsOptionKey);
}

inline void setTipsOption(const QString &text)
{
    QSettings store = userOptions();
    store.setValue(TipsOptionKey, text);
}

inline void removeTipsOption()
{
    QSettings store = userOptions();
    store.remove(TipsOptionKey);
}

// Clicked on its box: a check box spans its window's width, its text does not.
inline void clickCheckBox(QCheckBox *box)
{
    testing_support::clickOn(box, QPoint(8, box->height() / 2));
}

// A window's Browse button, clicked and then pressed with Alt+B, opens the home page each time
// and leaves the window open.
inline void expectBrowseOpensTheHomePage(QWidget *window, const QWidget *browse,
                                         const testing_support::UrlRecorder &urls)
{
    const QUrl home(QStringLiteral("https://ostrel.example.org/"));
    testing_support::clickOn(browse);
    ASSERT_EQ(urls.urls().size(), 1u);
    EXPECT_EQ(urls.urls()[0], home);
    testing_support::pressKey(window, Qt::Key_B, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return urls.urls().size() == 2; }));
    EXPECT_EQ(urls.urls()[1], home);
    EXPECT_TRUE(window->isVisible());
}

// Opens the popup menu when the right button alone is released over it.
class PopupOwner : public QWidget
{
    Q_OBJECT

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::RightButton && event->buttons() == Qt::NoButton)
            ShowPopupMenu(this);
    }
};

// A plain window in place of the main window; counts how often it was asked to load.
class FakeMainWindow
{
public:
    FakeMainWindow() : m_quitOnLastWindowClosed(QApplication::quitOnLastWindowClosed())
    {
        // Windows close in every test; none of them may end the test program's event loops.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    ~FakeMainWindow() { QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed); }
    FakeMainWindow(const FakeMainWindow &) = delete;
    FakeMainWindow &operator=(const FakeMainWindow &) = delete;

    // Opens the popup menu with a right-click and clicks the item with this text.
    void chooseFromMenu(const QString &item)
    {
        EXPECT_TRUE(testing_support::rightClickPopupMenu(
            &window, [&](QMenu *menu) { testing_support::clickMenuItem(menu, item); }));
    }

    PopupOwner window;
    int loads = 0;

private:
    bool m_quitOnLastWindowClosed;
    // Last: unlinked first, before the window they reach goes.
    testing_support::ScopedOverride<MainWindowLink::WindowHandler> m_windowLink{
        &MainWindowLink::setWindowHandler, [this] { return &window; }};
    testing_support::ScopedOverride<MainWindowLink::ShowAndLoadHandler> m_showLink{
        &MainWindowLink::setShowAndLoadHandler, [this] {
            ++loads;
            window.show();
        }};
};

} // namespace shell_test
