// Every Add Entry, from the panel and from the graph window, is kept in the logbook on the
// test's Data folder; a logbook that cannot be used is told once and changes nothing else.

#include "app/MeterPanel.h"
#include "records/Logbook.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"
#include "tests/app/PanelInput.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

class LogbookFlowTest : public ::testing::Test
{
protected:
    // 100C forward at 100 W, 10C reflected at 10 W: SWR 1.92. Antenna "Dipole", band item
    // "40 Meters Mid" (7.100 to 7.300 MHz in 20 kHz steps), the fourth frequency.
    void entryFromTheMeter()
    {
        setPowers(*panel, 35, 100, 38, 100);
        ASSERT_EQ(panel->lblVSWR->text(), QStringLiteral("1.92"));
        chooseComboRow(panel->cboAntenna, panel->cboAntenna->findText(QStringLiteral("Dipole")));
        chooseComboRow(panel->cboBand, 7);
        clickListRow(panel->lstFrequency, 3);
        clickOn(panel->cmdAddEntry);
        ASSERT_FALSE(panel->cmdAddEntry->isEnabled());
    }
    void entryByHand(int row, const QString &text)
    {
        VSWRChart *graph = panel->graphWindow();
        if (!graph->isVisible()) {
            ASSERT_TRUE(activateWindowOf(panel.get()));
            clickOn(panel->cmdSWRChart);
        }
        ASSERT_TRUE(activateWindowOf(graph));
        clickListRow(graph->lstFrequency, row);
        clickOn(graph->txtSWRValue);
        pressKey(graph, Qt::Key_A, Qt::ControlModifier);
        typeText(graph, text);
        clickOn(graph->cmdAddEntry);
    }

    TempDataDir data;
    std::unique_ptr<MeterPanel> panel;
    ScopedDefaultLocale locale{QLocale::c()};
};

TEST_F(LogbookFlowTest, EveryEntryIsKeptWithItsAntennaBandFrequencyAndSource)
{
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nBeam\r\n");
    MessageBoxAnswers boxes;
    panel = startPanel();
    entryFromTheMeter();
    // Kept as the chart shows it: to two decimals.
    entryByHand(5, QStringLiteral("1.256"));
    EXPECT_TRUE(boxes.requests().empty());

    const ChartModel &chart = panel->graphWindow()->SWRChart()->model();
    for (int row = 0; row < chart.rowCount(); ++row)
        EXPECT_EQ(chart.rows()[std::size_t(row)].entered, row == 3 || row == 5) << row;

    Logbook book(data.file(QStringLiteral("LOGBOOK.DB")));
    const auto sessions = book.sessions(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"));
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0].day, QDate::currentDate());
    const auto kept =
        book.readings(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"), sessions[0].day);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].source, LogbookSource::Meter);
    EXPECT_DOUBLE_EQ(kept[0].frequencyMhz, 7.16);
    EXPECT_DOUBLE_EQ(kept[0].swr, 1.92);
    EXPECT_EQ(kept[0].forwardWatts, std::optional(100.0));
    EXPECT_EQ(kept[0].reflectedWatts, std::optional(10.0));
    EXPECT_LE(std::abs(kept[0].takenAt.secsTo(QDateTime::currentDateTimeUtc())), 60);
    EXPECT_EQ(kept[1].source, LogbookSource::Hand);
    EXPECT_DOUBLE_EQ(kept[1].frequencyMhz, 7.2);
    EXPECT_DOUBLE_EQ(kept[1].swr, 1.26);
    EXPECT_FALSE(kept[1].forwardWatts || kept[1].reflectedWatts);
}

// The antenna the rows belong to is the one of the last band choice (it names the graph),
// not one picked afterwards.
TEST_F(LogbookFlowTest, AnEntryBelongsToTheAntennaAndBandItemOfTheGraph)
{
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nBeam\r\n");
    panel = startPanel();
    entryFromTheMeter();
    chooseComboRow(panel->cboAntenna, panel->cboAntenna->findText(QStringLiteral("Beam")));
    clickListRow(panel->lstFrequency, 4);
    clickOn(panel->cmdAddEntry);
    Logbook book(data.file(QStringLiteral("LOGBOOK.DB")));
    EXPECT_EQ(book.sessions(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"))[0].readings,
              2);
    EXPECT_TRUE(book.sessions(QStringLiteral("Beam"), QStringLiteral("40 Meters Mid")).empty());
}

// A folder where the logbook belongs: one message, at the first entry; the graph takes every
// entry as before.
TEST_F(LogbookFlowTest, AnUnusableLogbookIsToldOnceAndTheGraphGoesOn)
{
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\n");
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("LOGBOOK.DB")));
    MessageBoxAnswers boxes;
    panel = startPanel();
    ASSERT_TRUE(boxes.requests().empty()) << "the start-up does not touch the logbook";
    entryFromTheMeter();
    ASSERT_EQ(boxes.requests().size(), 1u);
    // The box, unlike the command line, also says how the run goes on.
    EXPECT_EQ(boxes.requests()[0].text.toStdString(),
              "\"" +
                  QDir::toNativeSeparators(data.file(QStringLiteral("LOGBOOK.DB"))).toStdString() +
                  "\" is a folder or another thing that is not a file, so the SWR logbook cannot "
                  "be kept there. Readings are not kept in the logbook until the program starts "
                  "again; the meter and the graph work as before.");
    entryByHand(5, QStringLiteral("1.4"));
    entryByHand(6, QStringLiteral("1.7"));
    EXPECT_EQ(boxes.requests().size(), 1u);
    const ChartModel &chart = panel->graphWindow()->PrintOutChart()->model();
    EXPECT_EQ(chart.rows()[3].value, 1.92);
    EXPECT_EQ(chart.rows()[5].value, 1.4);
    EXPECT_EQ(chart.rows()[6].value, 1.7);
    EXPECT_TRUE(QFileInfo(data.file(QStringLiteral("LOGBOOK.DB"))).isDir());
}

// Met at an entry by hand, the problem is told over the graph window, where the user is.
TEST_F(LogbookFlowTest, AProblemMetByAHandEntryIsToldOverTheGraphWindow)
{
    ASSERT_TRUE(QDir(data.path()).mkdir(QStringLiteral("LOGBOOK.DB")));
    MessageBoxAnswers boxes;
    panel = startPanel();
    chooseComboRow(panel->cboAntenna, 0);
    chooseComboRow(panel->cboBand, 7);
    ASSERT_TRUE(boxes.requests().empty());
    entryByHand(2, QStringLiteral("1.3"));
    ASSERT_EQ(boxes.requests().size(), 1u);
    EXPECT_EQ(boxes.requests()[0].owner, panel->graphWindow());
    EXPECT_EQ(panel->graphWindow()->PrintOutChart()->model().rows()[2].value, 1.3);
}

} // namespace
