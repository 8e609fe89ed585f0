#include "records/AntennaList.h"
#include "shell/UserSettings.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using platform::MessageAnswer;
using platform::MessageButtons;
using testing_support::fixturePath;
using testing_support::MessageBoxAnswers;
using testing_support::TempDataDir;

namespace {

QByteArray fixture(const char *name)
{
    QFile file(fixturePath(QStringLiteral("antennas/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

class AntennaRecordsTest : public ::testing::Test
{
protected:
    // Starts the panel with the fixture as the Data directory's antenna list.
    void load(const char *name)
    {
        data.write(QStringLiteral("ANTENNAS.QVD"), fixture(name));
        main.start();
    }
    QString listFile() const { return data.file(QStringLiteral("ANTENNAS.QVD")); }
    // Types over the antenna box's text and presses Enter, as a person does.
    void typeAndEnter(const QString &text)
    {
        main.typeInto(main.cboAntenna, text);
        testing_support::pressKey(main.panel.get(), Qt::Key_Return);
    }
    // The same with letters beyond ASCII: each key event carries its character, as from a
    // keyboard that has the letter.
    void typeLettersAndEnter(const QString &text)
    {
        main.typeInto(main.cboAntenna, QString());
        QWindow *window = main.cboAntenna->window()->windowHandle();
        for (QChar c : text) {
            const char16_t upper = c.toUpper().unicode();
            const char16_t key = upper <= 0xFF ? upper : c.unicode() <= 0xFF ? c.unicode() : 0;
            QTest::sendKeyEvent(QTest::Click, window, key ? Qt::Key(key) : Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
        }
        ASSERT_EQ(main.cboAntenna->currentText(), text);
        testing_support::pressKey(main.panel.get(), Qt::Key_Return);
    }
    void expectBoxes(const QStringList &rows)
    {
        EXPECT_EQ(itemTexts(main.cboAntenna), rows);
        EXPECT_EQ(itemTexts(main.graph->cboAntenna), rows);
    }

    TempDataDir data;
    MainWindow main{MainWindow::Start::Later};
};

TEST_F(AntennaRecordsTest, KnownNameIsIgnoredAndNewNameIsAppendedInProperCase)
{
    load("two-names.qvd");
    expectBoxes({"Dipole", "YAGI 3 el"});
    EXPECT_EQ(main.records->AntennaNames(), QStringList({"Dipole", "Yagi 3 El"}));

    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QStringLiteral("yagi 3 EL"));
    EXPECT_TRUE(answers.requests().empty());
    EXPECT_EQ(main.cboAntenna->currentIndex(), -1) << "Enter must not pick a row by its text";

    typeAndEnter(QStringLiteral("beam"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, QStringLiteral("Add Antenna Beam to database."));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(answers.requests()[0].buttons, MessageButtons::OkCancel);
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("Dipole\r\nYAGI 3 el\r\nBeam\r\n"));
    expectBoxes({"Beam", "Dipole", "YAGI 3 el"});
    EXPECT_EQ(main.cboAntenna->currentText(), QStringLiteral("Beam"));
    EXPECT_EQ(main.records->AntennaNames(), QStringList({"Dipole", "Yagi 3 El", "Beam"}));
    EXPECT_EQ(CurrentSettings.Antenna, 0);
}

TEST_F(AntennaRecordsTest, LineEndingsEmptyLinesAndAnUnterminatedLastLine)
{
    load("mixed-endings.qvd");
    expectBoxes({"", "Dipole", "end fed", "YAGI 3 el"});
    EXPECT_EQ(main.records->AntennaNames(), QStringList({"Dipole", "", "End Fed", "Yagi 3 El"}));

    // An empty name is already listed, so Enter on an empty box asks nothing.
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QString());
    EXPECT_TRUE(answers.requests().empty());
    // The old bytes stay as they were; the unterminated last line gets the file's first line
    // end (LF), and so does the new name.
    typeAndEnter(QStringLiteral("loop"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), fixture("mixed-endings.qvd") + "\nLoop\n");
}

// A list that is valid UTF-8 (with or without the mark) keeps its old bytes as they were
// and gains the new name in UTF-8, where characters outside Latin-1 are welcome.
TEST_F(AntennaRecordsTest, UnicodeListWithMarkGainsUtf8Names)
{
    load("utf8-mark.qvd");
    expectBoxes(
        {QString::fromUtf8("Delta Loop \u2264 7 MHz"), QString::fromUtf8("Yagi 20 \u00b0")});
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeLettersAndEnter(QString::fromUtf8("quad \u20ac"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              fixture("utf8-mark.qvd") + "Quad \xe2\x82\xac\r\n");
    EXPECT_EQ(main.cboAntenna->count(), 3);
}

TEST_F(AntennaRecordsTest, UnicodeListWithoutMarkGainsUtf8Names)
{
    load("utf8.qvd");
    expectBoxes({QString::fromUtf8("D\u00e9lta"), "yagi"});
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeLettersAndEnter(QString::fromUtf8("\u00e9t\u00e9 \u00b5H"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QString::fromUtf8("Add Antenna \u00c9t\u00e9 \u00b5h to database."));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              fixture("utf8.qvd") + "\xc3\x89t\xc3\xa9 \xc2\xb5h\r\n");
}

TEST_F(AntennaRecordsTest, EightBitListStaysLatin1AndRefusesWhatItCannotHold)
{
    // Not UTF-8, and a lone CR ends a line.
    load("latin1-cr.qvd");
    expectBoxes({"Beam", QString::fromLatin1("D\xe9lta")});
    MessageBoxAnswers answers(MessageAnswer::Ok);
    // The micro sign keeps its form; its capital would not fit the file.
    typeLettersAndEnter(QString::fromLatin1("\xb5H coil"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QString::fromLatin1("Add Antenna \xb5h Coil to database."));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("D\xe9lta\rBeam\r\xb5h Coil\r"));

    answers.clear();
    typeLettersAndEnter(QString::fromUtf8("quad \u20ac"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Antenna Not Added"));
    EXPECT_EQ(answers.requests()[0].buttons, MessageButtons::Ok);
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("D\xe9lta\rBeam\r\xb5h Coil\r"));
}

TEST_F(AntennaRecordsTest, PlainAsciiListCountsAsLatin1)
{
    load("two-names.qvd");
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeLettersAndEnter(QString::fromLatin1("\xffvind"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), fixture("two-names.qvd") + "\xffvind\r\n");
    answers.clear();
    typeLettersAndEnter(QString::fromUtf8("quad \u20ac"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Antenna Not Added"));
}

TEST_F(AntennaRecordsTest, EmptyFileTakesItsFirstName)
{
    load("empty.qvd");
    expectBoxes({});
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QString());
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, QStringLiteral("Add Antenna  to database."));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), QByteArray("\r\n"));
    expectBoxes({""});
}

TEST_F(AntennaRecordsTest, CancelChangesNothing)
{
    load("two-names.qvd");
    MessageBoxAnswers answers(MessageAnswer::Cancel);
    typeAndEnter(QStringLiteral("beam"));
    EXPECT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), fixture("two-names.qvd"));
    expectBoxes({"Dipole", "YAGI 3 el"});
    EXPECT_EQ(main.records->AntennaNames(), QStringList({"Dipole", "Yagi 3 El"}));
}

// A missing list is not made anew by an addition, but the confirmed name is not dropped
// silently either: a second box says it was not added.
TEST_F(AntennaRecordsTest, MissingFileListsNothingAndIsNeverCreated)
{
    data.remove(QStringLiteral("ANTENNAS.QVD"));
    {
        MessageBoxAnswers startUp(MessageAnswer::Ok); // the start-up's missing-file box
        main.start();
        ASSERT_EQ(startUp.requests().size(), 1u);
    }
    EXPECT_FALSE(main.records->LoadAntennas(listFile()));
    EXPECT_FALSE(main.records->LoadAntennas(QString()));
    expectBoxes({});
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QStringLiteral("beam"));
    ASSERT_EQ(answers.requests().size(), 2u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(answers.requests()[1].title, QStringLiteral("Antenna Not Added"));
    EXPECT_TRUE(answers.requests()[1].text.contains(QStringLiteral("Beam was not added")));
    EXPECT_FALSE(QFile::exists(listFile()));
    expectBoxes({});
}

TEST_F(AntennaRecordsTest, FailedWriteKeepsTheOldFileBoxesAndNames)
{
    load("two-names.qvd");
    const QByteArray before = data.read(QStringLiteral("ANTENNAS.QVD"));
    // A disk that takes no more than a few bytes beyond the list: the write fails midway.
    rlimit limit = {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const rlimit small = {rlim_t(before.size() + 2), limit.rlim_max};
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QStringLiteral("beam"));
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_EQ(answers.requests().size(), 2u); // the question, then what went wrong
    EXPECT_EQ(answers.requests()[1].title, QStringLiteral("Antenna Not Added"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), before);
    expectBoxes({"Dipole", "YAGI 3 el"});
    EXPECT_EQ(main.records->AntennaNames(), QStringList({"Dipole", "Yagi 3 El"}));
}

// A Data folder that takes no new file (mode 555) with a list the user may write: the name
// is written into the list in place.
TEST_F(AntennaRecordsTest, NewNameIsSavedWhenOnlyTheListIsWritable)
{
    OSTREL_RUN_UNPRIVILEGED();
    load("two-names.qvd");
    const testing_support::ReadOnlyFolder folder(data.path());
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QStringLiteral("beam"));
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("Dipole\r\nYAGI 3 el\r\nBeam\r\n"));
    expectBoxes({"Beam", "Dipole", "YAGI 3 el"});
}

TEST_F(AntennaRecordsTest, AdditionPastTheTextLimitIsRefusedNotCut)
{
    const QByteArray big = QByteArray(MaxAntennaListChars - 10, 'x') + "\r\n";
    data.write(QStringLiteral("ANTENNAS.QVD"), big);
    main.start();
    MessageBoxAnswers answers(MessageAnswer::Ok);
    typeAndEnter(QStringLiteral("long wire 80m"));
    ASSERT_EQ(answers.requests().size(), 2u);
    EXPECT_EQ(answers.requests()[1].title, QStringLiteral("Antenna Not Added"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), big);
    EXPECT_EQ(main.cboAntenna->count(), 1);
    EXPECT_EQ(main.records->AntennaNames().size(), 1);

    // A short name still fits.
    answers.clear();
    typeAndEnter(QStringLiteral("dp"));
    EXPECT_EQ(answers.requests().size(), 1u);
    EXPECT_TRUE(data.read(QStringLiteral("ANTENNAS.QVD")).endsWith("\r\nDp\r\n"));
}

TEST_F(AntennaRecordsTest, NamesWithControlCharactersAreRefusedBeforeTheQuestion)
{
    load("two-names.qvd");
    MessageBoxAnswers answers(MessageAnswer::Ok);
    // A tab cannot be typed into the box, but it comes along with pasted text.
    QGuiApplication::clipboard()->setText(QStringLiteral("beam\tnorth"));
    main.typeInto(main.cboAntenna, QString());
    testing_support::pressKey(main.panel.get(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(main.cboAntenna->currentText(), QStringLiteral("beam\tnorth"));
    testing_support::pressKey(main.panel.get(), Qt::Key_Return);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Antenna Not Added"));
    EXPECT_EQ(answers.requests()[0].buttons, MessageButtons::Ok);

    answers.clear();
    EXPECT_FALSE(main.records->SaveAntennas(listFile(), QStringLiteral("two\r\nlines")));
    EXPECT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")), fixture("two-names.qvd"));
    expectBoxes({"Dipole", "YAGI 3 el"});
}

TEST_F(AntennaRecordsTest, PickingAnAntennaSavesItsIndexAndLeavesTheTitle)
{
    load("two-names.qvd");
    main.chooseBand(main.cboBand, 11);
    const QString title = main.chart().title();

    testing_support::chooseComboRow(main.cboAntenna, 1);
    EXPECT_EQ(main.graph->cboAntenna->currentText(), QStringLiteral("YAGI 3 el"));
    EXPECT_EQ(CurrentSettings.Antenna, 1);
    EXPECT_TRUE(data.read(QStringLiteral("EMULATOR.QVD")).contains("Antenna=1"));
    EXPECT_EQ(main.chart().title(), title);

    // A typed name that was never added still names the next graph.
    main.typeInto(main.cboAntenna, QStringLiteral("Mystery Loop"));
    main.chooseBand(main.cboBand, 11);
    EXPECT_TRUE(main.chart().title().endsWith(QStringLiteral(": Mystery Loop, 20 Meters Mid")));
}

} // namespace
