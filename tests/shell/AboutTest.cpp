/*
 * Tests the about box and the helpers that feed it. The helpers map a platform id and minor
 * version to a system name, copy a version record into OSVersionInfo and parse kernel version
 * strings, and the AboutTexts functions build the label lines, the mail link and the path text
 * from an OSVersionInfo. The window tests install fakeQuery through a ScopedOverride held by the
 * fixture, so every expected text can be computed from windows98(); a test may stack its own
 * override on top of it. Each window is opened from the main window's menu, and TearDown deletes
 * whatever AboutWindow() still returns. The last test checks the flag image that is painted behind
 * the texts.
 */
#include "shell/ui/About.h"
#include "platform/AppPaths.h"
#include "platform/UrlOpener.h"
#include "shell/AboutTexts.h"
#include "shell/ShellArt.h"
#include "shell/SystemInfo.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QUrlQuery>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

using testing_support::activateWindowOf;
using testing_support::clickOn;
using testing_support::pressKey;

namespace {

TEST(SystemInfoTest, NamesOfTheOldPlatforms)
{
    // Ids 3 and -1 give an empty name. Id 2 gives the same name for minor 0 and 51, so in this
    // table only id 1 depends on the minor version.
    const struct Case
    {
        int32_t platform;
        uint32_t minor;
        const char *name;
    } cases[] = {
        {0, 0, "Win32s"},
        {1, 0, "Windows 95"},
        {1, 10, "Windows 98"},
        {1, 90, "Windows ME"},
        {2, 0, "Windows NT"},
        {2, 51, "Windows NT"},
        {3, 0, ""},
        {-1, 0, ""},
    };
    // Streaming platform and minor after the check labels the failing case, for example "1.10".
    for (const Case &c : cases)
        EXPECT_EQ(OSNameForPlatform(c.platform, c.minor), QString::fromLatin1(c.name))
            << c.platform << "." << c.minor;
}

TEST(SystemInfoTest, FillsFromAVersionRecord)
{
    SystemVersionRecord record;
    record.MajorVersion = 4;
    record.MinorVersion = 10;
    record.BuildNumber = 2222;
    record.PlatformId = 1;
    // Twelve bytes are copied so that text follows the NUL after " A". An expected ServicePack of
    // " A" shows that the copy stops at the first NUL and keeps the leading blank.
    std::memcpy(record.CSDVersion, " A\0left over", 12);
    OSVersionInfo info;
    FillOSVersionInfo(record, info);
    EXPECT_EQ(info.PlatformId, 1);
    // Platform 1 with minor 10 gives the same name as in the table above, and OSVersion joins
    // major and minor with a dot: 4 and 10 give "4.10".
    EXPECT_EQ(info.OSName, QStringLiteral("Windows 98"));
    EXPECT_EQ(info.OSVersion, QStringLiteral("4.10"));
    EXPECT_EQ(info.BuildNumber, QStringLiteral("2222"));
    EXPECT_EQ(info.ServicePack, QStringLiteral(" A"));

    // A service-pack text without its NUL has no known end: the old text stays.
    std::memset(record.CSDVersion, 'x', sizeof record.CSDVersion);
    // A marker value set beforehand lets the check tell an untouched field from one that was
    // overwritten.
    info.ServicePack = QStringLiteral("kept");
    FillOSVersionInfo(record, info);
    EXPECT_EQ(info.ServicePack, QStringLiteral("kept"));
}

TEST(SystemInfoTest, ReadsKernelVersions)
{
    const struct Case
    {
        const char *text;
        bool ok;
        uint32_t major, minor, patch;
    } cases[] = {
        {"6.1.0-18-amd64", true, 6, 1, 0},
        {"5.15.153.1-microsoft-standard-WSL2", true, 5, 15, 153},
        {"6.8", true, 6, 8, 0},
        {"", false, 0, 0, 0},
        {"generic", false, 0, 0, 0},
    };
    for (const Case &c : cases) {
        uint32_t major = 0, minor = 0, patch = 0;
        EXPECT_EQ(ParseKernelVersion(QString::fromLatin1(c.text), major, minor, patch), c.ok)
            << c.text;
        // The outputs are compared only on success; a failed parse makes no promise about them.
        if (c.ok) {
            EXPECT_EQ(std::tie(major, minor, patch), std::tie(c.major, c.minor, c.patch)) << c.text;
        }
    }
}

// Runs the real query on the test machine, so it expects a Linux host: the version is exactly two
// numbers joined by a dot, the build is all digits and ServicePack is not empty.
TEST(SystemInfoTest, DescribesTheRunningSystem)
{
    OSVersionInfo info;
    ASSERT_TRUE(GetOSVersionInfo(info));
    EXPECT_EQ(info.PlatformId, PlatformLinux);
    EXPECT_EQ(info.OSName, QStringLiteral("Linux"));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("^\\d+\\.\\d+$")).match(info.OSVersion).hasMatch())
        << info.OSVersion.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+$")).match(info.BuildNumber).hasMatch());
    EXPECT_FALSE(info.ServicePack.isEmpty());
}

// The record that fakeQuery reports, in the order platform id, name, version, service pack, build.
// The service pack " A " has blanks on both sides, which is why the texts show "( A )".
OSVersionInfo windows98()
{
    return OSVersionInfo{1, QStringLiteral("Windows 98"), QStringLiteral("4.10"),
                         QStringLiteral(" A "), QStringLiteral("2222")};
}

// The exact link expected from AboutMailLink for windows98(): the subject is the product line
// followed by the version line, both unescaped, then a Body parameter. The mail-link test passes
// this text through platform::urlForAddress before comparing.
const QString ExpectedMailLink = QStringLiteral(
    "mailto:maintainer@ostrel.example.org?subject=Comments on Ostrel, Version 2.1 Through-Line "
    "RF Wattmeter Emulator, Running on Windows 98 4.10 Build 2222 ( A )&Body=Hello,");

TEST(AboutTextsTest, LinesForAVersionRecord)
{
    const OSVersionInfo os = windows98();
    EXPECT_EQ(
        AboutAppInfoText(os),
        QStringLiteral("Ostrel, Version 2.1 Through-Line RF Wattmeter Emulator, for Windows 98"));
    EXPECT_EQ(AboutVersionText(os), QStringLiteral("Running on Windows 98 4.10 Build 2222 ( A )"));
    EXPECT_EQ(AboutMailLink(os), ExpectedMailLink);
    // The data folder loses its trailing slash and goes on its own line after "Data: ".
    EXPECT_EQ(
        AboutPathText(QStringLiteral("/opt/ostrel/Ostrelsim"),
                      QStringLiteral("/home/ann/.local/share/Ostrel/Ostrelsim/")),
        QStringLiteral("/opt/ostrel/Ostrelsim\nData: /home/ann/.local/share/Ostrel/Ostrelsim"));

    // After a failed query only the fixed words are left.
    const OSVersionInfo none;
    EXPECT_EQ(AboutAppInfoText(none),
              QStringLiteral("Ostrel, Version 2.1 Through-Line RF Wattmeter Emulator, for "));
    // Both outputs fit the pattern "Running on " + name + " " + version + " Build " + build + " ("
    // + service pack + ")". With every field empty this leaves three blanks before "Build" and two
    // before "()".
    EXPECT_EQ(AboutVersionText(none), QStringLiteral("Running on   Build  ()"));
}

// Stands in for the system query: it fills the record with windows98() and reports success.
bool fakeQuery(OSVersionInfo &info)
{
    info = windows98();
    return true;
}

// Reports failure without touching the record, so the window is left with the default, empty
// record.
bool failingQuery(OSVersionInfo &)
{
    return false;
}

class AboutWindowTest : public ::testing::Test
{
protected:
    // Menu commands and key presses reach the main window only while it is active, so the test
    // stops here if activation fails.
    void SetUp() override { ASSERT_TRUE(activateWindowOf(&main.window)); }
    // After a test that closed the box, AboutWindow() is null and the delete does nothing.
    void TearDown() override { delete AboutWindow(); }

    // Opened from the main window's menu, as the user does.
    About *openAbout()
    {
        main.chooseFromMenu(QStringLiteral("About Ostrel"));
        About *about = AboutWindow();
        // A helper that returns a value cannot use gtest's ASSERT macros, so it uses EXPECT here
        // and each caller asserts on the pointer itself.
        EXPECT_NE(about, nullptr);
        if (about) {
            EXPECT_TRUE(activateWindowOf(about));
        }
        return about;
    }

    shell_test::FakeMainWindow main;
    // Tests read the URLs it has collected through urls() and count its entries.
    testing_support::UrlRecorder urls;

private:
    // Installs fakeQuery for the fixture's whole lifetime, so every window test sees the windows98
    // record unless it installs an override of its own.
    testing_support::ScopedOverride<OSVersionHandler> m_query{&setOSVersionHandler, &fakeQuery};
};

TEST_F(AboutWindowTest, ShowsTheProductTheSystemAndThePath)
{
    // The data folder in use, wherever start-up chose it.
    const testing_support::ScopedOverride dataDir(
        &platform::setDataDirHandler, [] { return QStringLiteral("/home/ann/ostrel-data/"); });
    About *about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("About Ostrel"));
    EXPECT_EQ(about->lblAppInfo->text(), AboutAppInfoText(windows98()));
    EXPECT_EQ(about->lblVersion->text(), AboutVersionText(windows98()));
    // The first line is the program's own path, rebuilt from the application folder and file name.
    // The data folder comes from the overridden handler, with its trailing slash dropped.
    EXPECT_EQ(about->lblPath->text(),
              QCoreApplication::applicationDirPath() + QLatin1Char('/') +
                  QFileInfo(QCoreApplication::applicationFilePath()).fileName() +
                  QStringLiteral("\nData: /home/ann/ostrel-data"));
    EXPECT_EQ(about->lblComments->text(), QStringLiteral("Send comments to:"));
    EXPECT_EQ(about->lblEMail->text(), QStringLiteral("maintainer@ostrel.example.org"));
    EXPECT_EQ(about->cmdTAVRINOnline->text(), QStringLiteral("&Browse Online"));
    EXPECT_EQ(about->cmdTAVRINOnline->toolTip(), QStringLiteral("Browse to the Ostrel Home Page."));
    EXPECT_EQ(about->cmdClose->text(), QStringLiteral("&Close"));

    // Chosen again while open: the same window.
    EXPECT_EQ(openAbout(), about);
}

TEST_F(AboutWindowTest, FailedQueryLeavesTheOperatingSystemPartsEmpty)
{
    // Created after the fixture's override, so failingQuery is the one in force while this object
    // lives, and the label shows the empty pattern.
    const testing_support::ScopedOverride failing(&setOSVersionHandler, &failingQuery);
    About *about = openAbout();
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->lblVersion->text(), QStringLiteral("Running on   Build  ()"));
}

TEST_F(AboutWindowTest, BrowseOpensTheHomePageAndStaysOpen)
{
    About *about = openAbout();
    ASSERT_NE(about, nullptr);
    // The count of 3 checked below includes the URLs this shared helper recorded.
    ASSERT_NO_FATAL_FAILURE(
        shell_test::expectBrowseOpensTheHomePage(about, about->cmdTAVRINOnline, urls));
    // Enter presses the button that has the focus.
    ASSERT_TRUE(testing_support::tabTo(about->cmdTAVRINOnline));
    // Return goes to the focused Browse button rather than closing the box, so the window must
    // still be visible afterwards.
    pressKey(about, Qt::Key_Return);
    ASSERT_EQ(urls.urls().size(), 3u);
    EXPECT_TRUE(about->isVisible());
}

TEST_F(AboutWindowTest, CloseButtonAndKeysCloseTheWindow)
{
    // Each way pairs a trace name with an action that must close the box from its initial focus.
    // The "Return" way closes it only because nothing has moved the focus onto Browse.
    const struct Way
    {
        const char *name;
        std::function<void(About *)> close;
    } ways[] = {
        {"click Close", [](About *about) { clickOn(about->cmdClose); }},
        {"Alt+C", [](About *about) { pressKey(about, Qt::Key_C, Qt::AltModifier); }},
        {"Return", [](About *about) { pressKey(about, Qt::Key_Return); }},
        {"Escape", [](About *about) { pressKey(about, Qt::Key_Escape); }},
    };
    // The box is reopened on every pass because each way destroys it.
    for (const Way &way : ways) {
        SCOPED_TRACE(way.name);
        // A QPointer becomes null once the object is deleted, so qWaitFor can check that closing
        // deletes the window rather than just hiding it.
        QPointer<About> about = openAbout();
        ASSERT_FALSE(about.isNull());
        way.close(about);
        EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }));
        EXPECT_EQ(AboutWindow(), nullptr);
        // No way of closing may open a URL.
        EXPECT_TRUE(urls.urls().empty());
    }
}

TEST_F(AboutWindowTest, MailLinkOpensTheComposedLinkAndClosesTheWindow)
{
    QPointer<About> about = openAbout();
    ASSERT_FALSE(about.isNull());
    // Clicking the address label both opens the mail link and closes the box, as the wait at the
    // end checks.
    clickOn(about->lblEMail);
    ASSERT_EQ(urls.urls().size(), 1u);
    const QUrl url = urls.urls()[0];
    // Comparing against urlForAddress of the expected text keeps the test free of how that
    // function encodes blanks. The checks below then look at the decoded parts.
    EXPECT_EQ(url, platform::urlForAddress(ExpectedMailLink));
    EXPECT_EQ(url.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(url.path(), QStringLiteral("maintainer@ostrel.example.org"));
    const QUrlQuery query(url);
    EXPECT_EQ(query.queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("Comments on Ostrel, Version 2.1 Through-Line RF Wattmeter "
                             "Emulator, Running on Windows 98 4.10 Build 2222 ( A )"));
    EXPECT_EQ(query.queryItemValue(QStringLiteral("Body"), QUrl::FullyDecoded),
              QStringLiteral("Hello,"));

    EXPECT_TRUE(QTest::qWaitFor([&] { return about.isNull(); }));
    EXPECT_EQ(AboutWindow(), nullptr);
}

TEST_F(AboutWindowTest, FlagFillsTheWindowBehindTheTexts)
{
    About *about = openAbout();
    ASSERT_NE(about, nullptr);
    // The flag stretched to the window's size without keeping its proportions; the window's
    // background must match it.
    const QImage expected =
        DrawAboutFlag().scaled(about->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Painted twice: the second paint must show the same picture as the first.
    for (int paint = 0; paint < 2; ++paint) {
        SCOPED_TRACE(paint);
        const QImage shown = about->grab().toImage();
        // grab() returns device pixels, so the image is larger than the window by
        // devicePixelRatioF on a scaled screen.
        ASSERT_EQ(shown.size(), about->size() * about->devicePixelRatioF());
        // Corners and edges that no label or button covers.
        for (const QPoint at : {QPoint(6, 6), QPoint(440, 6), QPoint(6, 294), QPoint(440, 294),
                                QPoint(200, 292), QPoint(440, 150)}) {
            const QRgb want = expected.pixel(at);
            const QRgb got = shown.pixel(at);
            // A tolerance of 8 per channel allows for small differences between the two scalings.
            EXPECT_NEAR(qRed(got), qRed(want), 8) << at.x() << "," << at.y();
            EXPECT_NEAR(qGreen(got), qGreen(want), 8) << at.x() << "," << at.y();
            EXPECT_NEAR(qBlue(got), qBlue(want), 8) << at.x() << "," << at.y();
        }
    }
}

TEST(ShellArtTest, FlagIsFadedAndWaving)
{
    const QImage flag = DrawAboutFlag();
    // The drawing has a fixed size of 300 by 201 pixels, whatever the window size.
    ASSERT_EQ(flag.size(), QSize(300, 201));
    // Faded: even the darkest pixel stays light enough for dark text.
    int darkest = 255;
    for (int y = 0; y < flag.height(); ++y)
        for (int x = 0; x < flag.width(); ++x)
            darkest = std::min(darkest, qGray(flag.pixel(x, y)));
    // Every pixel's grey level must stay above 150 for dark text to remain readable on it.
    EXPECT_GT(darkest, 150);

    // The canton is blue, the stripes beside it alternate red and white.
    const QRgb canton = flag.pixel(20, 40);
    EXPECT_GT(qBlue(canton), qRed(canton));
    const QRgb fly = flag.pixel(280, 100);
    // This point may fall on a red or a white stripe depending on the wave, so either is accepted:
    // red above blue, or grey above 235.
    EXPECT_TRUE(qRed(fly) > qBlue(fly) || qGray(fly) > 235);

    // Waving: a stripe edge lies at different heights across the fly.
    auto firstEdgeBelow = [&](int x, int y) {
        const bool red = qRed(flag.pixel(x, y)) - qBlue(flag.pixel(x, y)) > 20;
        while (y < flag.height() - 1 &&
               (qRed(flag.pixel(x, y)) - qBlue(flag.pixel(x, y)) > 20) == red)
            ++y;
        return y;
    };
    std::set<int> edges;
    // Samples x = 140, 160, …, 280, eight columns, from row 120. A flat flag would put the edge on
    // the same row in every column, so at least 3 different rows show that the stripes curve.
    for (int x = 140; x < 300; x += 20)
        edges.insert(firstEdgeBelow(x, 120));
    EXPECT_GE(edges.size(), 3u);
}

} // namespace
