/*
 * Tests TipList's reading of TOD.QVD, the helpers that pick the next tip position and cut long
 * text, and the TipsOfDay window. The window is tested both as opened by StartOstrel at start-up
 * and as opened from the popup menu. TipList tests write raw bytes to a temporary file and compare
 * the tips parsed from it. Window tests share a fixture with a FakeMainWindow, the tips option
 * removed around each test, and the window's clock seed replaced with a constant, so Random shows
 * the same tips on every run. TearDown releases the tips window after each test.
 */
#include "shell/ui/TipsOfDay.h"
#include "platform/Clock.h"
#include "shell/TipList.h"
#include "shell/ui/StartUp.h"
#include "tests/shell/ShellTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <set>

using namespace shell_test;
using testing_support::activateWindowOf;
using testing_support::clickOn;
using testing_support::pressKey;
using testing_support::tabTo;
using testing_support::TempDataDir;

namespace {

// The exact text shown when the tips file is missing, CRLFs and trailing space included; it is
// compared character for character.
const QString ExpectedMissingText = QStringLiteral(
    "That the TOD.QVD file was not found? \r\n\r\nCreate a text file named TOD.QVD using "
    "NotePad with 1 tip per line. Then place it in the same directory as the application. ");

TEST(TipListTest, ReadsOneTipPerLineAsWritten)
{
    // Each case pairs the file's bytes with the tips expected from them. A final terminator adds
    // no empty tip, but an empty line between tips does.
    const struct Case
    {
        const char *name;
        QByteArray bytes;
        QStringList tips;
    } cases[] = {
        {"crlf", "one\r\ntwo\r\n", {"one", "two"}},
        {"lf", "one\ntwo\n", {"one", "two"}},
        {"no terminator", "one\r\ntwo", {"one", "two"}},
        {"empty line kept", "one\r\n\r\nthree\r\n", {"one", "", "three"}},
        {"latin1", "caf\xe9\r\n", {QString::fromLatin1("caf\xe9")}},
        {"empty file", "", {}},
        {"cr alone", "one\rtwo\r\rfour\r", {"one", "two", "", "four"}},
        {"mixed ends", "a\r\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        // Valid UTF-8 is read as UTF-8, the mark left out; anything else stays Latin-1.
        {"utf8 with mark",
         "\xEF\xBB\xBFx \xE2\x89\xA4 5\r\n20 \xC2\xB0"
         "C\r\n",
         {QString::fromUtf8("x \u2264 5"), QString::fromUtf8("20 \u00B0C")}},
        {"utf8 without mark",
         "20 \xC2\xB0"
         "C",
         {QString::fromUtf8("20 \u00B0C")}},
        {"utf8 four bytes", "\xF0\x9F\x93\xA1", {QString::fromUtf8("\U0001F4E1")}},
        {"mark only", "\xEF\xBB\xBF", {}},
        // Found by fuzzing: a second mark is text (U+FEFF), not dropped.
        {"mark twice", "\xEF\xBB\xBF\xEF\xBB\xBF", {QString(QChar(0xFEFF))}},
        {"mark before latin1",
         "\xEF\xBB\xBF"
         "caf\xe9",
         {QString::fromLatin1("\xEF\xBB\xBF"
                              "caf\xe9")}},
        {"overlong", "a\xC0\xAF", {QString::fromLatin1("a\xC0\xAF")}},
        {"surrogate", "\xED\xA0\x80", {QString::fromLatin1("\xED\xA0\x80")}},
        {"past the last code point", "\xF4\x90\x80\x80", {QString::fromLatin1("\xF4\x90\x80\x80")}},
        {"cut sequence", "ok \xE2\x89", {QString::fromLatin1("ok \xE2\x89")}},
        // UTF-16 with its mark (a Windows editor's "Unicode"), either byte order.
        {"utf16 little endian",
         QByteArray("\xFF\xFE"
                    "x\0 \0d\x22 \0"
                    "5\0\r\0\n\0\x3D\xD8\xE1\xDC",
                    20),
         {QString::fromUtf8("x \u2264 5"), QString::fromUtf8("\U0001F4E1")}},
        {"utf16 big endian", QByteArray("\xFE\xFF\0o\0n\0e\0\r\0t\0w\0o", 16), {"one", "two"}},
        // An odd byte count is no UTF-16: the bytes read as Latin-1.
        {"utf16 cut", QByteArray("\xFF\xFEo\0n", 5), {QString::fromLatin1("\xFF\xFEo\0n", 5)}},
    };
    // Each case gets its own temporary directory, so no case reads a file left by another.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir data(false);
        data.write(QStringLiteral("TOD.QVD"), c.bytes);
        TipList list;
        // appendFile succeeds for any existing file, even an empty one, which yields no tips.
        ASSERT_TRUE(list.appendFile(data.file(QStringLiteral("TOD.QVD"))));
        EXPECT_EQ(list.tips(), c.tips);
    }
    TempDataDir data(false);
    TipList list;
    // A missing file and an empty path both fail and leave the list empty.
    EXPECT_FALSE(list.appendFile(data.file(QStringLiteral("TOD.QVD"))));
    EXPECT_FALSE(list.appendFile(QString()));
    EXPECT_EQ(list.count(), 0);
}

TEST(TipListTest, MissingFileTextIsExact)
{
    EXPECT_EQ(MissingTipsFileText(), ExpectedMissingText);
}

TEST(TipListTest, SequentialPositionWrapsAndRandomStaysInRange)
{
    // A fixed seed makes the draws below the same on every run.
    platform::RandomSource random(7);
    const struct Case
    {
        int32_t current;
        qsizetype count;
        int32_t next;
    } sequential[] = {{0, 3, 1}, {1, 3, 2}, {2, 3, 3}, {3, 3, 1}, {5, 3, 1}, {0, 0, 1}};
    for (const Case &c : sequential)
        EXPECT_EQ(NextTipPosition(c.current, c.count, false, random), c.next)
            << c.current << " of " << c.count;

    std::set<int32_t> seen;
    for (int i = 0; i < 300; ++i) {
        // Drawing from position 2 of 3 stays within 1..3. Since all three values must appear, a
        // random pick may repeat the current tip.
        const int32_t p = NextTipPosition(2, 3, true, random);
        ASSERT_GE(p, 1);
        ASSERT_LE(p, 3);
        seen.insert(p);
        // With one tip, Random always gives position 1, whatever the current position is.
        EXPECT_EQ(NextTipPosition(p, 1, true, random), 1);
    }
    EXPECT_EQ(seen.size(), 3u);
}

// The window seeds its random source from the clock each time it loads; here that seed is
// fixed, so that what the window shows under Random is the same on every run.
constexpr std::uint32_t TipsSeed = 3;

class TipsOfDayWindowTest : public ::testing::Test
{
protected:
    // With the option absent, start() shows the tips window with the box ticked.
    void SetUp() override { removeTipsOption(); }
    void TearDown() override
    {
        // Releases the window this test used, so state set through it does not carry into the next
        // test.
        ReleaseTipsOfDayWindow();
        removeTipsOption();
    }

    void writeTips(const QByteArray &bytes) { data.write(QStringLiteral("TOD.QVD"), bytes); }

    // The program's start: the tips window comes up first, active.
    TipsOfDay *start()
    {
        // StartOstrel either shows the tips window or, with the option "0", calls the main
        // window's show-and-load handler at once.
        StartOstrel();
        TipsOfDay *tips = TipsOfDayWindow();
        // Activated only when shown; with tips off the window stays hidden and there is nothing to
        // activate.
        if (tips->isVisible()) {
            EXPECT_TRUE(activateWindowOf(tips));
        }
        return tips;
    }
    // Opened again from the main window's menu.
    TipsOfDay *openFromMenu()
    {
        main.chooseFromMenu(QStringLiteral("Tips of the Day"));
        TipsOfDay *tips = TipsOfDayWindow();
        EXPECT_TRUE(tips->isVisible());
        EXPECT_TRUE(activateWindowOf(tips));
        return tips;
    }

    TempDataDir data{false};
    FakeMainWindow main;
    // Replaces the clock seed with TipsSeed for the fixture's life, and restores the handler when
    // the fixture goes.
    testing_support::ScopedOverride<platform::ClockSeedHandler> seed{&platform::setClockSeedHandler,
                                                                     [] { return TipsSeed; }};
};

TEST_F(TipsOfDayWindowTest, SequentialOrderFromFirstLineAndAcrossOpenings)
{
    writeTips("one\r\ntwo\r\nthree");
    TipsOfDay *tips = start();
    // The first tip of a run is line 1, although Random is selected once the window is up.
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("one"));
    // optTipSequence[0] is Random and optTipSequence[1] is Sequential, as their captions in
    // CaptionsAndTooltips show.
    EXPECT_TRUE(tips->optTipSequence[0]->isChecked());

    clickOn(tips->optTipSequence[1]);
    ASSERT_TRUE(tips->optTipSequence[1]->isChecked());
    QStringList shown;
    for (int i = 0; i < 4; ++i) {
        clickOn(tips->cmdNextTip);
        shown << tips->lblTipText->text();
    }
    // From "one" at position 1: 2, 3, then a wrap to 1, then 2.
    EXPECT_EQ(shown, (QStringList{"two", "three", "one", "two"}));

    // Closing and opening again goes on after the tip shown last, with the list read afresh.
    clickOn(tips->cmdOK);
    EXPECT_FALSE(tips->isVisible());
    openFromMenu();
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("three"));
    EXPECT_EQ(tips->Tips().tips(), (QStringList{"one", "two", "three"}));
    // Random is selected again now. The next opening starts with no order chosen, so its
    // first tip follows the last one; the seeded draw would show another tip.
    EXPECT_TRUE(tips->optTipSequence[0]->isChecked());
    // The window's seeded random source, recreated here to check what Random would pick from
    // position 3.
    platform::RandomSource seeded(TipsSeed);
    ASSERT_NE(NextTipPosition(3, 3, true, seeded), 1);
    pressKey(tips, Qt::Key_Escape);
    EXPECT_FALSE(tips->isVisible());
    openFromMenu();
    // "three" was last, at 3 of 3, so the sequential rule wraps to 1 and shows "one", a tip the
    // seeded draw would not give.
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("one"));
    EXPECT_EQ(tips->Tips().count(), 3);
}

TEST_F(TipsOfDayWindowTest, BlankLineIsAnEmptyTip)
{
    writeTips("first\r\n\r\nthird\r\n");
    TipsOfDay *tips = start();
    clickOn(tips->optTipSequence[1]);
    clickOn(tips->cmdNextTip);
    // The blank second line is a tip of its own, shown as empty text.
    EXPECT_EQ(tips->lblTipText->text(), QString());
    clickOn(tips->cmdNextTip);
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("third"));
}

// A damaged file with a 10 MB line: the window comes up at once with the line cut, and the
// other tips show whole. (Laid out whole, such a line held the start up for minutes.)
TEST_F(TipsOfDayWindowTest, AHugeLineIsShownCut)
{
    const QByteArray huge(10 * 1024 * 1024, 'A');
    writeTips("short\r\n" + huge + "\r\n");
    TipsOfDay *tips = start();
    clickOn(tips->optTipSequence[1]);
    clickOn(tips->cmdNextTip);
    const QString shown = tips->lblTipText->text();
    // The cut keeps MaxShownTipChars UTF-16 units: MaxShownTipChars − 1 'A's followed by an
    // ellipsis, U+2026.
    ASSERT_EQ(shown.size(), MaxShownTipChars);
    EXPECT_EQ(shown, QString(MaxShownTipChars - 1, QLatin1Char('A')) + QChar(0x2026));
    clickOn(tips->cmdNextTip);
    // The huge line is the second of two, so Sequential wraps back to the first.
    EXPECT_EQ(tips->lblTipText->text(), QStringLiteral("short"));
}

TEST(TipListTest, ShownTextIsCutWithoutSplittingACharacter)
{
    const QString exact(MaxShownTipChars, QLatin1Char('x'));
    // Text exactly at the limit is shown unchanged, with no ellipsis.
    EXPECT_EQ(ShownTipText(exact), exact);
    // An emoji (two UTF-16 units) across the cut is left out whole.
    const QString pair = QString(MaxShownTipChars - 2, QLatin1Char('x')) +
                         QString::fromUtf8("\U0001F4E1") + QStringLiteral("tail");
    const QString cut = ShownTipText(pair);
    // The pair sits in units MaxShownTipChars − 2 and − 1, so it would be split when the last unit
    // gives way to the ellipsis. It is dropped whole instead, leaving MaxShownTipChars − 1 units.
    EXPECT_EQ(cut, QString(MaxShownTipChars - 2, QLatin1Char('x')) + QChar(0x2026));
}

TEST_F(TipsOfDayWindowTest, OneTipUnderRandomIsAlwaysThatTip)
{
    writeTips("only tip\r\n");
    TipsOfDay *tips = start();
    ASSERT_TRUE(tips->optTipSequence[0]->isChecked());
    // Every Next Tip under Random shows the same tip, since with a count of 1 the position is
    // always 1.
    for (int i = 0; i < 25; ++i) {
        clickOn(tips->cmdNextTip);
        ASSERT_EQ(tips->lblTipText->text(), QStringLiteral("only tip"));
    }
}

TEST_F(TipsOfDayWindowTest, EmptyOrMissingFileLeavesNextTipWithoutEffect)
{
    writeTips("");
    TipsOfDay *tips = start();
    // An empty file gives no tips, so the label stays empty.
    EXPECT_EQ(tips->lblTipText->text(), QString());
    clickOn(tips->cmdNextTip);
    EXPECT_EQ(tips->lblTipText->text(), QString());
    clickOn(tips->cmdOK);

    // With the file gone, the next opening reads no tips and shows the missing-file text in their
    // place.
    data.remove(QStringLiteral("TOD.QVD"));
    openFromMenu();
    EXPECT_EQ(tips->lblTipText->text(), ExpectedMissingText);
    EXPECT_EQ(tips->Tips().count(), 0);
    clickOn(tips->cmdNextTip);
    // Next Tip does not replace the missing-file text.
    EXPECT_EQ(tips->lblTipText->text(), ExpectedMissingText);
    clickOn(tips->cmdOK);

    // A tip left from an earlier opening does not linger when the file is emptied.
    writeTips("a tip\r\n");
    openFromMenu();
    ASSERT_EQ(tips->lblTipText->text(), QStringLiteral("a tip"));
    clickOn(tips->cmdOK);
    writeTips("");
    openFromMenu();
    EXPECT_EQ(tips->lblTipText->text(), QString());
}

TEST_F(TipsOfDayWindowTest, StartWithTipsShowsMainWindowOnlyWhenTipsClose)
{
    writeTips("one\r\n");
    TipsOfDay *tips = start();
    EXPECT_TRUE(tips->isVisible());
    // The main window is not loaded while the tips window is up at start.
    EXPECT_EQ(main.loads, 0);
    EXPECT_TRUE(tips->chkLoadTipsAtStartup->isChecked());
    // Starting with the option absent stores "1".
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("1"));

    // Focus is moved off OK first, so the reopening below shows that focus goes back to OK.
    ASSERT_TRUE(tabTo(tips->cmdNextTip));
    // Closing the start-up tips window loads the main window once.
    pressKey(tips, Qt::Key_Escape);
    EXPECT_FALSE(tips->isVisible());
    EXPECT_EQ(main.loads, 1);
    EXPECT_TRUE(main.window.isVisible());

    // Opened again while the main window is up, it opens on OK wherever the focus was when
    // it closed; closing it leaves the main window alone.
    openFromMenu();
    EXPECT_TRUE(tips->cmdOK->hasFocus());
    pressKey(tips, Qt::Key_Return);
    EXPECT_FALSE(tips->isVisible());
    // Closing tips opened from the menu does not load the main window again.
    EXPECT_EQ(main.loads, 1);
}

TEST_F(TipsOfDayWindowTest, StartWithTipsOffShowsMainWindowAtOnce)
{
    writeTips("one\r\n");
    setTipsOption(QStringLiteral("0"));
    StartOstrel();
    EXPECT_FALSE(TipsOfDayWindow()->isVisible());
    // With tips off, the main window is loaded once, straight away, and the stored "0" is kept.
    EXPECT_EQ(main.loads, 1);
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("0"));
}

TEST_F(TipsOfDayWindowTest, UntickingTheBoxWritesZeroAtOnce)
{
    writeTips("one\r\n");
    TipsOfDay *tips = start();
    clickCheckBox(tips->chkLoadTipsAtStartup);
    EXPECT_FALSE(tips->chkLoadTipsAtStartup->isChecked());
    // Each change of the box is stored at once, not when the window closes.
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("0"));
    clickCheckBox(tips->chkLoadTipsAtStartup);
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("1"));
    // Its mnemonic.
    pressKey(tips, Qt::Key_T, Qt::AltModifier);
    // Waits until the box is unticked before checking the stored value.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tips->chkLoadTipsAtStartup->isChecked(); }));
    EXPECT_EQ(storedTipsOption().toString(), QStringLiteral("0"));
}

TEST_F(TipsOfDayWindowTest, BrowseOpensTheHomePageAndStaysOpen)
{
    writeTips("one\r\n");
    testing_support::UrlRecorder urls;
    TipsOfDay *tips = start();
    expectBrowseOpensTheHomePage(tips, tips->cmdBrowse, urls);
}

TEST_F(TipsOfDayWindowTest, EnterPressesTheFocusedButtonElseOK)
{
    writeTips("one\r\ntwo\r\nthree\r\n");
    testing_support::UrlRecorder urls;
    // The menu is opened by right-clicking the main window, so it must be shown first.
    main.window.show();
    const struct Case
    {
        const char *name;
        const char *focus;
        Qt::Key key;
        bool nextTip;
        bool browses;
        bool closes;
    } cases[] = {
        {"Return on Next Tip", "cmdNextTip", Qt::Key_Return, true, false, false},
        {"keypad Enter on Next Tip", "cmdNextTip", Qt::Key_Enter, true, false, false},
        {"Return on Browse Online", "cmdBrowse", Qt::Key_Return, false, true, false},
        {"Return on OK", "cmdOK", Qt::Key_Return, false, false, true},
        {"Return on the check box", "chkLoadTipsAtStartup", Qt::Key_Return, false, false, true},
        {"keypad Enter on Sequential", "optTipSequence_1", Qt::Key_Enter, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TipsOfDay *tips = openFromMenu();
        clickOn(tips->optTipSequence[1]); // the next tip is then always another one
        auto *target = tips->findChild<QWidget *>(QString::fromLatin1(c.focus));
        ASSERT_NE(target, nullptr);
        // Puts keyboard focus on the case's widget, which decides what Return or Enter does.
        ASSERT_TRUE(tabTo(target));
        const QString before = tips->lblTipText->text();
        const std::size_t opened = urls.urls().size();

        pressKey(tips, c.key);
        // The text changes only when Next Tip is pressed; Sequential over three tips always moves
        // to a different one.
        EXPECT_EQ(tips->lblTipText->text() != before, c.nextTip);
        EXPECT_EQ(urls.urls().size() - opened, c.browses ? 1u : 0u);
        EXPECT_EQ(tips->isVisible(), !c.closes);
        // Return on the check box closes the window through OK and does not toggle the box.
        EXPECT_TRUE(tips->chkLoadTipsAtStartup->isChecked());
        // Closes the window if the key left it open, so the next case opens it afresh.
        if (tips->isVisible())
            pressKey(tips, Qt::Key_Escape);
        ASSERT_FALSE(tips->isVisible());
    }
}

TEST_F(TipsOfDayWindowTest, CaptionsAndTooltips)
{
    // Checked without loading the window: neither StartOstrel nor the menu has opened it.
    TipsOfDay *tips = TipsOfDayWindow();
    EXPECT_EQ(tips->windowTitle(), QStringLiteral("Ostrel Tip of the Day"));
    const struct Case
    {
        const char *name;
        const char *text;
        const char *tooltip;
    } cases[] = {
        {"optTipSequence_0", "&Random", "Step through tips randomly."},
        {"optTipSequence_1", "Seq&uential", "Step through tips in sequence."},
        {"chkLoadTipsAtStartup", "Show &Tips at Startup",
         "When cleared will disable tips on startup."},
        {"cmdNextTip", "&Next Tip", ""},
        {"cmdBrowse", "&Browse Online", "Browse to the Ostrel Home Page"},
        {"cmdOK", "&OK", ""},
    };
    for (const Case &c : cases) {
        auto *button = tips->findChild<QAbstractButton *>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(button->toolTip(), QString::fromLatin1(c.tooltip)) << c.name;
    }
    EXPECT_TRUE(tips->cmdOK->isDefault());
    EXPECT_NE(tips->findChild<QLabel *>(QStringLiteral("lblTipText")), nullptr);
    bool heading = false;
    for (QLabel *label : tips->findChildren<QLabel *>())
        heading = heading || label->text() == QStringLiteral("Did you know...");
    EXPECT_TRUE(heading);
    // Neither order is selected before the window loads; loading selects Random, as in
    // SequentialOrderFromFirstLineAndAcrossOpenings.
    EXPECT_FALSE(tips->optTipSequence[0]->isChecked());
    EXPECT_FALSE(tips->optTipSequence[1]->isChecked());
}

} // namespace
