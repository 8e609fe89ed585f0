/*
 * Tests the help system. HelpTopicUrl maps topics 9000 to 9019 to anchors in resource pages and
 * every other number to the contents page, and the relative links between the pages must lead to
 * existing resources under :/help/. The single viewer returned by HelpViewerWindow is reused by
 * later requests, keeps a back and forward history and closes on Escape. Where it opens is checked
 * both on the real primary screen and through besideOwner with made-up geometry, which covers a
 * second screen and a window larger than its screen.
 */
#include "shell/HelpTopics.h"
#include "shell/WindowPlacement.h"
#include "shell/ui/HelpViewer.h"
#include "tests/shell/ShellTestSupport.h"

#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Turns a resource URL into the path QFile opens: a URL with path /help/a.html becomes
// ":/help/a.html".
QString resourcePath(const QUrl &url)
{
    return QLatin1Char(':') + url.path();
}

QString pageText(const QUrl &url)
{
    QFile file(resourcePath(url));
    // An unreadable page yields an empty string, which the callers treat as a missing page.
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

TEST(HelpTest, EveryTopicHasItsAnchorInAPage)
{
    for (int topic = 9000; topic <= 9019; ++topic) {
        SCOPED_TRACE(topic);
        const QUrl url = HelpTopicUrl(topic);
        EXPECT_EQ(url.scheme(), QStringLiteral("qrc"));
        EXPECT_EQ(url.fragment(), QStringLiteral("topic%1").arg(topic));
        const QString text = pageText(url);
        ASSERT_FALSE(text.isEmpty()) << url.toString().toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("name=\"topic%1\"").arg(topic)));
    }
    // The numbers just outside the range, and 0, all fall back to the contents page.
    for (int other : {0, 8999, 9020}) {
        EXPECT_EQ(HelpTopicUrl(other), HelpContentsUrl()) << other;
    }
    EXPECT_FALSE(pageText(HelpContentsUrl()).isEmpty());
}

TEST(HelpTest, LinksBetweenPagesLeadToPages)
{
    // The capture stops before '"', '#' or ':', so a link "a.html#topic9001" is checked as
    // "a.html", and a link that starts with '#' has nothing to capture and does not match.
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)"));
    // Several topics share a page, so each page path is added only once.
    QStringList pages{HelpContentsUrl().path()};
    for (int topic = 9000; topic <= 9019; ++topic)
        if (!pages.contains(HelpTopicUrl(topic).path()))
            pages << HelpTopicUrl(topic).path();
    for (const QString &page : pages) {
        QFile file(QLatin1Char(':') + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        // Each captured link is resolved against :/help/, so every linked page must sit in that
        // resource folder.
        for (const auto &match : link.globalMatch(text))
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + match.captured(1)))
                << page.toStdString() << " -> " << match.captured(1).toStdString();
    }
}

TEST(HelpTest, ViewerOpensTopicsAndGoesBack)
{
    shell_test::FakeMainWindow main;
    ShowHelpTopic(9012, &main.window);
    HelpViewer *viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9012));
    // The topic text is checked through the browser, so this confirms that the page actually
    // loaded and not just that the URL was set.
    EXPECT_TRUE(viewer->browser->toPlainText().contains(QStringLiteral("SWR reading")));

    // Going to the contents page first gives the history an entry, so Back can be enabled and then
    // return to the topic.
    viewer->cmdContents->click();
    EXPECT_EQ(viewer->currentUrl(), HelpContentsUrl());
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Ostrel Help - Contents"));
    ASSERT_TRUE(viewer->cmdBack->isEnabled());
    viewer->cmdBack->click();
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9012));
    EXPECT_TRUE(viewer->cmdForward->isEnabled());

    // F1 on another control reuses the one viewer.
    ShowHelpTopic(9019, &main.window);
    EXPECT_EQ(HelpViewerWindow(), viewer);
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9019));
    delete viewer;
}

TEST(HelpTest, EscapeClosesTheViewer)
{
    shell_test::FakeMainWindow main;
    main.window.show();
    ShowHelpContents(&main.window);
    QPointer<HelpViewer> viewer = HelpViewerWindow();
    ASSERT_TRUE(viewer);
    ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
    // Reading: the pointer has been in the page.
    QTextBrowser *page = viewer->browser;
    // Clicking the middle of the page puts the focus in the text browser, so Escape must close the
    // window even while the browser holds the focus.
    QTest::mouseClick(viewer->windowHandle(), Qt::LeftButton, {},
                      page->mapTo(viewer.data(), page->rect().center()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->hasFocus(); }));

    QTest::keyClick(viewer->windowHandle(), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); })) << "still open after Escape";
    // If Escape closed the window the pointer is null and this does nothing; otherwise it frees
    // the viewer so that later tests start without one.
    delete viewer.data();
}

// Where the owner stands on the screen, and where the help must then open.
enum class Expect { RightOfOwner, LeftOfOwner, CentredOnOwner };

// A place pairs a name with a function that puts the owner's frame relative to the screen and
// viewer size, and with the placement the viewer must then get.
struct OwnerPlace
{
    const char *name;
    // The owner's frame, from the screen's available area and the viewer's frame size.
    QRect (*owner)(const QRect &screen, QSize viewer);
    Expect expect;
};

// In NoRoomOnEitherSide the owner starts half a viewer width in and is one viewer width narrower
// than the screen. On a 1024-wide screen with a 640-wide viewer the owner spans x 320 to 703,
// leaving 320 pixels on each side, too few for the viewer. In the last place the owner runs past
// the screen's bottom-right corner.
const OwnerPlace OwnerPlaces[] = {
    {"RoomOnTheRight",
     [](const QRect &screen, QSize) {
         return QRect(screen.left() + 10, screen.top() + 40, 100, 80);
     },
     Expect::RightOfOwner},
    {"RoomOnlyOnTheLeft",
     [](const QRect &screen, QSize) {
         return QRect(screen.right() - 110, screen.top() + 60, 100, 80);
     },
     Expect::LeftOfOwner},
    {"NoRoomOnEitherSide",
     [](const QRect &screen, QSize viewer) {
         return QRect(screen.left() + viewer.width() / 2, screen.top() + 100,
                      screen.width() - viewer.width(), screen.height() - 200);
     },
     Expect::CentredOnOwner},
    {"OwnerHangingOffTheBottomRight",
     [](const QRect &screen, QSize) {
         return QRect(screen.right() - 60, screen.bottom() - 40, 100, 80);
     },
     Expect::LeftOfOwner},
};

TEST(HelpTest, ViewerOpensBesideTheMainWindowWhollyOnTheScreen)
{
    QScreen *screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    // The size of a new, unshown viewer is the one the tests expect to see kept.
    const QSize viewerSize = HelpViewer().frameGeometry().size();
    // The checks that the viewer is not cut down only hold on a screen that is large enough for
    // it.
    ASSERT_TRUE(available.width() >= viewerSize.width() &&
                available.height() >= viewerSize.height());

    for (const OwnerPlace &place : OwnerPlaces) {
        SCOPED_TRACE(place.name);
        shell_test::FakeMainWindow main;
        const QRect wanted = place.owner(available, viewerSize);
        main.window.resize(wanted.size());
        main.window.move(wanted.topLeft());
        main.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&main.window));
        // The frame is read back after showing because the window system may adjust the requested
        // place and size.
        const QRect owner = main.window.frameGeometry();

        ShowHelpContents(&main.window);
        QPointer<HelpViewer> viewer = HelpViewerWindow();
        ASSERT_TRUE(viewer);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(viewer));
        const QRect help = viewer->frameGeometry();

        EXPECT_TRUE(available.contains(help)) << "off the screen";
        EXPECT_GE(help.width(), viewerSize.width()) << "cut down on a screen it fits on";
        EXPECT_GE(help.height(), viewerSize.height()) << "cut down on a screen it fits on";
        switch (place.expect) {
        case Expect::RightOfOwner:
            EXPECT_GT(help.left(), owner.right());
            // Right of the owner means a gap of at most 24 pixels and the same top edge.
            EXPECT_LE(help.left() - owner.right(), 24) << "not beside the owner";
            EXPECT_EQ(help.top(), owner.top());
            break;
        case Expect::LeftOfOwner:
            EXPECT_LT(help.right(), owner.left());
            EXPECT_LE(owner.left() - help.right(), 24) << "not beside the owner";
            EXPECT_FALSE(help.intersects(owner));
            break;
        case Expect::CentredOnOwner:
            // A distance of up to 2 pixels allows for rounding when sizes are halved.
            EXPECT_LE((help.center() - owner.center()).manhattanLength(), 2);
            break;
        }
        delete viewer.data();
    }
}

// Screens that the offscreen one cannot show: a second screen right of the first, and a
// window larger than its screen.
TEST(WindowPlacementTest, StaysOnTheOwnersScreenAndIsCutDownToIt)
{
    // A second screen to the right of a 1920-wide first screen; its right edge is at x 3200.
    const QRect second(1920, 0, 1280, 1000);
    const struct Case
    {
        const char *name;
        QRect owner;
        QSize size;
        QRect available;
        QRect expected;
    } cases[] = {
        {"RightOnTheSecondScreen",
         {1940, 100, 300, 200},
         {640, 520},
         second,
         {1940 + 300 + BesideOwnerGap, 100, 640, 520}},
        {"LeftOnTheSecondScreen",
         {2800, 100, 300, 200},
         {640, 520},
         second,
         {2800 - BesideOwnerGap - 640, 100, 640, 520}},
        {"NeverOntoTheFirstScreen",
         {1940, 700, 1200, 200},
         {640, 520},
         second,
         {1940 + 600 - 320, 1000 - 520, 640, 520}},
        {"LargerThanTheScreen",
         {100, 100, 300, 200},
         {1400, 1200},
         {0, 30, 1024, 738},
         {0, 30, 1024, 738}},
        {"NoOwnerCentresOnTheScreen", {}, {640, 520}, second, {1920 + 320, 240, 640, 520}},
    };
    // NeverOntoTheFirstScreen: the owner spans 1940 to 3139, leaving 60 pixels on its right and 20
    // on its left. The viewer is therefore centred on the owner, at x 2540 - 320 = 2220, and its
    // centred top of 800 - 260 = 540 would run past the bottom at 1000, so it is pulled up to 480.
    // With no owner it centres on the screen: x 1920 + 320 and y 240.
    for (const Case &c : cases)
        EXPECT_EQ(besideOwner(c.owner, c.size, c.available), c.expected) << c.name;
}

} // namespace
