/*
 * Drives a main window and its graph window with simulated clicks, typing, keys and wheel turns,
 * and checks what the graph window shows and stores: its widgets, colours and layout, how a band
 * choice fills both frequency lists and both charts, how entries from either window reach one
 * shared current row, which SWR text is accepted, and what the print chart's picture holds. Each
 * test gets a fresh fixture. Chart contents are read back through main.chart(), and chartsAgree()
 * checks that the on-screen and print charts hold the same data.
 */
#include "records/BandPlan.h"
#include "shell/UserSettings.h"
#include "tests/app/PanelInput.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QApplication>
#include <QChart>
#include <QClipboard>
#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using namespace testing_support;

namespace {

class GraphWindowTest : public ::testing::Test
{
protected:
    // Reads the stored SWR of one chart row. The index is not range-checked here, so callers use
    // only rows the current band has.
    double value(int row) const { return main.chart().rows()[static_cast<std::size_t>(row)].value; }
    // A value typed by hand into the graph window and stored with its Add Entry button.
    void enterByHand(int row, const QString &text)
    {
        // The row click comes first: it picks the row the entry goes into and enables Add Entry,
        // which starts disabled.
        main.clickRow(main.graph->lstFrequency, row);
        main.typeInto(main.graph->txtSWRValue, text);
        main.click(main.graph->cmdAddEntry);
    }

    // Members are built in declaration order, so this exists before the window is built and
    // outlives it.
    TempDataDir data;
    MainWindow main;
    ScopedDefaultLocale locale{QLocale::c()};
};

TEST_F(GraphWindowTest, LoadsWithItsDesignAndAxisTitles)
{
    VSWRChart &g = *main.graph;
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Ostrel SWR Graph"));
    // No close button in the title bar; closing is left to the Close button and its mnemonic.
    EXPECT_FALSE(g.windowFlags() & Qt::WindowCloseButtonHint);
    for (const char *name : {"pbxSWRChart", "FrameDataEntry", "lblcboAntenna", "cboAntenna",
                             "lblBand", "cboBand", "lblFrequency", "lstFrequency", "lblSWR",
                             "txtSWRValue", "cmdAddEntry", "cmdPrintGraph", "cmdClose", "lblDate"})
        EXPECT_NE(g.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    // Every band plan item is offered in the box, in plan order.
    EXPECT_EQ(g.cboBand->count(), 35);
    EXPECT_EQ(itemTexts(g.cboBand), bandItemTexts());
    EXPECT_EQ(g.txtSWRValue->text(), QStringLiteral("0"));
    EXPECT_FALSE(g.cmdAddEntry->isEnabled());
    // The date uses the system locale, not the C default the fixture sets, so the test follows
    // whatever machine it runs on.
    EXPECT_EQ(g.lblDate->text(),
              QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    // The charts are built when first needed (here: asked for), under their names.
    SwrChart *const charts[] = {g.SWRChart(), g.PrintOutChart()};
    // Each chart is a child of the graph window and is found by its object name.
    EXPECT_EQ(g.findChild<QWidget *>(QStringLiteral("SWRChart")), charts[0]);
    EXPECT_EQ(g.findChild<QWidget *>(QStringLiteral("PrintOutChart")), charts[1]);
    // Sizes in pixels: the print chart and pbxSWRChart are the same height but differ in width.
    EXPECT_EQ(g.PrintOutChart()->size(), QSize(911, 609));
    EXPECT_EQ(g.SWRChart()->geometry(), QRect(8, 8, 585, 369));
    EXPECT_EQ(g.pbxSWRChart->size(), QSize(878, 609));
    // Only SWRChart is on screen; the print chart and the picture box stay hidden.
    EXPECT_TRUE(g.PrintOutChart()->isHidden());
    EXPECT_TRUE(g.pbxSWRChart->isHidden());
    for (SwrChart *chart : {g.SWRChart(), g.PrintOutChart()}) {
        // Axis 1 is the SWR axis and axis 0 the frequency axis, on both charts.
        EXPECT_EQ(chart->model().axisTitle(1), QStringLiteral("STANDING WAVE RATIO"));
        EXPECT_EQ(chart->model().axisTitle(0), QStringLiteral("FREQUENCY IN MHz"));
        // No band is chosen yet, so neither chart has rows.
        EXPECT_EQ(chart->model().rowCount(), 0);
    }
}

TEST_F(GraphWindowTest, HeadingsShowTheirWholeTextClearOfEachOther)
{
    const VSWRChart &g = *main.graph;
    const QLabel *headings[] = {g.lblcboAntenna, g.lblBand, g.lblFrequency, g.lblSWR};
    for (std::size_t i = 0; i < std::size(headings); ++i) {
        const QLabel *label = headings[i];
        SCOPED_TRACE(label->objectName().toStdString());
        // Right edge of the drawn text: label x plus the text's advance in the label's own font.
        const int textRight = label->x() + label->fontMetrics().horizontalAdvance(label->text());
        // The +1 is there because QRect::right() is left + width - 1.
        EXPECT_LE(textRight, label->geometry().right() + 1) << "the text is cut";
        if (i + 1 < std::size(headings)) {
            // The headings are listed left to right, so each must end at least 4 pixels before the
            // next one starts.
            EXPECT_LT(textRight + 4, headings[i + 1]->x()) << "runs into the next heading";
        }
    }
}

// Labels, boxes and the frame's title are navy; the buttons keep the button colours, and a
// disabled one looks disabled.
TEST_F(GraphWindowTest, NavyTextOnLabelsAndBoxesOnlyAndDisabledButtonsLookDisabled)
{
    VSWRChart &g = *main.graph;
    const QColor navy(0, 0, 128);
    EXPECT_EQ(g.lblBand->palette().color(QPalette::WindowText), navy);
    EXPECT_EQ(g.FrameDataEntry->palette().color(QPalette::WindowText), navy);
    EXPECT_EQ(g.cboBand->palette().color(QPalette::Text), navy);
    EXPECT_EQ(g.txtSWRValue->palette().color(QPalette::Text), navy);
    // The application palette for this widget's class, which the buttons must not override.
    const QPalette standard = QApplication::palette(g.cmdAddEntry);
    for (QPushButton *button : {g.cmdAddEntry, g.cmdPrintGraph, g.cmdClose}) {
        SCOPED_TRACE(button->objectName().toStdString());
        for (const auto group : {QPalette::Active, QPalette::Disabled})
            EXPECT_EQ(button->palette().color(group, QPalette::ButtonText),
                      standard.color(group, QPalette::ButtonText));
    }
    // What the screen shows: the disabled button is drawn otherwise than the enabled one.
    main.showGraph();
    ASSERT_FALSE(g.cmdAddEntry->isEnabled());
    // Grabbed while still disabled, to compare against the enabled look below.
    const QImage disabled = g.cmdAddEntry->grab().toImage();
    // A band choice followed by a row click is what enables Add Entry.
    main.chooseBand(main.graph->cboBand, 3);
    main.clickRow(g.lstFrequency, 0);
    ASSERT_TRUE(g.cmdAddEntry->isEnabled());
    EXPECT_NE(g.cmdAddEntry->grab().toImage(), disabled);
}

TEST_F(GraphWindowTest, MainBandChoiceFillsBothListsAndChartsAndSavesTheBand)
{
    main.typeInto(main.cboAntenna, QStringLiteral("Dipole"));
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("7"));
    // Box index 11 is band plan entry 12 ("20 Meters Mid"): a box index k always maps to
    // bandPlanEntry(k + 1) in these tests.
    main.chooseBand(main.cboBand, 11);

    const QStringList labels = frequencyLabels(*bandPlanEntry(12), QLocale::c());
    EXPECT_EQ(itemTexts(main.lstFrequency), labels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), labels);
    // A band choice leaves no row picked.
    EXPECT_EQ(main.lstFrequency->currentRow(), -1);
    ASSERT_TRUE(main.chartsAgree());
    ASSERT_EQ(main.chart().rowCount(), 11);
    EXPECT_EQ(main.chart().row(), 11);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(main.chart().rows()[k].label, labels[k]);
        // Every row of this band starts at 1.5 until a reading is stored.
        EXPECT_EQ(main.chart().rows()[k].value, 1.5);
    }
    // The title is the system-locale short date, then ": ", the antenna typed into the main box,
    // ", " and the band's item text.
    EXPECT_EQ(main.chart().title(),
              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) +
                  QStringLiteral(": Dipole, 20 Meters Mid"));
    EXPECT_EQ(main.graph->cboBand->currentText(), QStringLiteral("20 Meters Mid"));
    // The "7" typed before the choice has been reset by it.
    EXPECT_EQ(main.graph->txtSWRValue->text(), QStringLiteral("1.1"));
    EXPECT_EQ(CurrentSettings.Band, 11);
    // The choice is both kept in CurrentSettings and written to the settings file.
    EXPECT_TRUE(data.read(QStringLiteral("EMULATOR.QVD")).contains("Band=11"));

    // The 40 m items start at 2; a number outside the plan only resets the typed value.
    main.chooseBand(main.cboBand, 6);
    // Index 6 is the 40 m item; its rows start at 2.0 rather than 1.5.
    EXPECT_EQ(value(0), 2.0);
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("3"));
    // SelectBand is called directly with the main window's targets instead of through a box.
    SelectBand(0, main.records->bandChoiceTargets());
    // Rows and list keep the 40 m count; only the typed 3 goes back to 1.1.
    EXPECT_EQ(main.chart().rowCount(), 11);
    EXPECT_EQ(main.lstFrequency->count(), 11);
    EXPECT_EQ(main.graph->txtSWRValue->text(), QStringLiteral("1.1"));
}

// A second set of windows, built after the first: a band chosen in either set fills that
// set's lists and charts and leaves the other's as they were.
TEST_F(GraphWindowTest, BandChoiceStaysInTheWindowsItWasMadeIn)
{
    MainWindow other;
    // A copy taken before main's choice, to prove the other window's chart is untouched.
    const ChartModel otherChart = other.chart();
    main.chooseBand(main.cboBand, 11);
    const QStringList mainLabels = frequencyLabels(*bandPlanEntry(12), QLocale::c());
    EXPECT_EQ(itemTexts(main.lstFrequency), mainLabels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), mainLabels);
    EXPECT_EQ(main.chart().rowCount(), mainLabels.size());
    EXPECT_EQ(other.lstFrequency->count(), 0);
    EXPECT_EQ(other.graph->lstFrequency->count(), 0);
    // ChartModel is compared with == inside EXPECT_TRUE rather than with EXPECT_EQ.
    EXPECT_TRUE(other.chart() == otherChart);

    const ChartModel mainChart = main.chart();
    // This time the choice comes from the other set's graph box: index 17, band plan entry 18.
    other.chooseBand(other.graph->cboBand, 17);
    const QStringList otherLabels = frequencyLabels(*bandPlanEntry(18), QLocale::c());
    EXPECT_EQ(itemTexts(other.lstFrequency), otherLabels);
    EXPECT_EQ(itemTexts(other.graph->lstFrequency), otherLabels);
    EXPECT_EQ(other.chart().rowCount(), otherLabels.size());
    EXPECT_TRUE(other.chartsAgree());
    EXPECT_EQ(itemTexts(main.lstFrequency), mainLabels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), mainLabels);
    EXPECT_TRUE(main.chart() == mainChart);
}

TEST_F(GraphWindowTest, GraphBandChoiceLeavesTheMainBandAndSettingsAlone)
{
    main.chooseBand(main.cboBand, 2);
    // The settings file bytes as they stand after the main choice, compared byte for byte at the
    // end.
    const QByteArray settings = data.read(QStringLiteral("EMULATOR.QVD"));
    const int16_t savedBand = CurrentSettings.Band;
    main.showGraph();
    main.typeInto(main.graph->cboAntenna, QStringLiteral("Beam"));
    // A choice in the graph's own box, with the antenna typed in the graph's antenna box.
    main.chooseBand(main.graph->cboBand, 17);

    const QStringList labels = frequencyLabels(*bandPlanEntry(18), QLocale::c());
    // The main window's list still follows a choice made in the graph window.
    EXPECT_EQ(itemTexts(main.lstFrequency), labels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), labels);
    EXPECT_TRUE(main.chartsAgree());
    // The title takes the graph box's antenna and band text ("12 Meters" for index 17).
    EXPECT_TRUE(main.chart().title().endsWith(QStringLiteral(": Beam, 12 Meters")));
    // The main box keeps index 2 ("160 Meters Hi") from before.
    EXPECT_EQ(main.cboBand->currentText(), QStringLiteral("160 Meters Hi"));
    EXPECT_EQ(CurrentSettings.Band, savedBand);
    EXPECT_EQ(data.read(QStringLiteral("EMULATOR.QVD")), settings);
}

// A choice of band item throws the graph's readings away, so only a row chosen from the
// list is one: typed text and a wheel turn over a box without the focus change nothing.
TEST_F(GraphWindowTest, TypingOrAStrayWheelInTheGraphsBandBoxKeepsTheReadings)
{
    main.chooseBand(main.graph->cboBand, 11);
    // A reading to lose: any band item choice in the graph box would reset it.
    enterByHand(3, QStringLiteral("1.35"));
    ASSERT_EQ(value(3), 1.35);

    // Text typed into the box, followed by Tab or Return, must not count as choosing an item.
    main.typeInto(main.graph->cboBand, QStringLiteral("12 Meters"));
    pressKey(main.graph, Qt::Key_Tab);
    EXPECT_EQ(value(3), 1.35);
    main.typeInto(main.graph->cboBand, QStringLiteral("12 Meters"));
    pressKey(main.graph, Qt::Key_Return);
    EXPECT_EQ(value(3), 1.35);
    // Index 11 is still current after both attempts.
    EXPECT_EQ(main.graph->cboBand->currentIndex(), 11);

    // Clicking the list moves the focus out of the band box.
    main.clickRow(main.graph->lstFrequency, 0);
    ASSERT_FALSE(main.graph->cboBand->hasFocus());
    // One wheel step each way over the unfocused box; either step alone would change the item if
    // the wheel were taken.
    wheelOver(main.graph->cboBand, -1);
    wheelOver(main.graph->cboBand, 1);
    EXPECT_EQ(main.graph->cboBand->currentIndex(), 11);
    EXPECT_EQ(value(3), 1.35);
    EXPECT_EQ(main.graph->lstFrequency->count(), 11);

    // With the focus in the box the wheel chooses, as the keys do.
    main.clickRow(main.graph->lstFrequency, 0);
    // A click gives the box the focus.
    clickOn(main.graph->cboBand);
    wheelOver(main.graph->cboBand, -1);
    // A wheel step of -1 moves one item down the list, from 11 to 12.
    EXPECT_EQ(main.graph->cboBand->currentIndex(), 12);
    // The chart is rebuilt for band plan entry 13, so the earlier readings are gone.
    EXPECT_EQ(main.chart().rowCount(), frequencyLabels(*bandPlanEntry(13), QLocale::c()).size());
}

TEST_F(GraphWindowTest, BandListDropDownMarksTheProgramConfigured)
{
    // The fixture starts from settings that are not marked as configured.
    EXPECT_FALSE(IsConfigured(0));
    // The window must be active for the drop-down to open and take keys.
    ASSERT_TRUE(activateWindowOf(main.cboBand));
    // Clicks near the right edge, where the arrow is drawn, at half the box's height.
    clickOn(main.cboBand, QPoint(main.cboBand->width() - 6, main.cboBand->height() / 2));
    // The list pops up in its own top-level window, which is what becomes visible.
    QWidget *popup = main.cboBand->view()->window();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }));
    // Escape closes the list without choosing an item.
    QTest::keyClick(windowOf(popup), Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !popup->isVisible(); }));
    // Opening the list alone is enough for Configured=1 to be written.
    EXPECT_TRUE(data.read(QStringLiteral("EMULATOR.QVD")).contains("Configured=1"));
    // No item was chosen, so the box still has none.
    EXPECT_EQ(main.cboBand->currentIndex(), -1);
}

// The graph window builds its charts when it first shows: a reading stored from the panel
// before then is in both charts, and the chart keeps its place at the head of the window's
// Tab order, as a chart built with the window has it.
TEST_F(GraphWindowTest, ChartsBuiltAtTheFirstShowingHoldEarlierReadingsAndTheTabOrder)
{
    // Powers set on the panel so the wattmeter shows a reading above 1.0.
    setPowers(*main.panel, 35, 100, 38, 100);
    // The reading as the label shows it, which is the value expected in the chart.
    const double reading = main.lblVSWR->text().toDouble();
    ASSERT_GT(reading, 1.0);
    main.chooseBand(main.cboBand, 11);
    main.clickRow(main.lstFrequency, 2);
    main.click(main.cmdAddEntry);
    // The graph window has never been shown, so its charts are built only by showGraph below.
    ASSERT_FALSE(main.graph->isVisible());

    main.showGraph();
    // Row 2 holds the reading stored from the main window before the charts existed.
    EXPECT_EQ(value(2), reading);
    EXPECT_TRUE(main.chartsAgree());
    EXPECT_EQ(main.chart().rowCount(), main.graph->lstFrequency->count());
    EXPECT_TRUE(main.graph->PrintOutChart()->isHidden());

    // The chart takes the first focus, and Tab comes round to it after the last control.
    VSWRChart &g = *main.graph;
    // The chart takes the focus when the window first shows.
    EXPECT_EQ(QApplication::focusWidget(), g.SWRChart());
    clickOn(g.txtSWRValue);
    // Add Entry is not in this sequence: no row was clicked in the graph's list, so it is disabled
    // and Tab passes over it.
    for (QWidget *next :
         std::initializer_list<QWidget *>{g.cmdPrintGraph, g.cmdClose, g.SWRChart()}) {
        pressKey(main.graph, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
}

TEST_F(GraphWindowTest, EntriesFromBothWindowsShareOneCurrentRow)
{
    setPowers(*main.panel, 35, 100, 38, 100);
    const double reading = main.lblVSWR->text().toDouble();
    ASSERT_GT(reading, 1.0);
    main.chooseBand(main.cboBand, 11);

    // By hand in the graph window, row 4; the Add Entry button pressed with Enter.
    main.clickRow(main.graph->lstFrequency, 3);
    EXPECT_TRUE(main.graph->cmdAddEntry->isEnabled());
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("1.35"));
    // Tab moves from the SWR box to the now enabled Add Entry button.
    pressKey(main.graph, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), main.graph->cmdAddEntry);
    // Return presses the button that has the focus.
    pressKey(main.graph, Qt::Key_Return);
    EXPECT_EQ(value(3), 1.35);
    // Storing an entry disables Add Entry in both windows until another row is clicked.
    EXPECT_FALSE(main.graph->cmdAddEntry->isEnabled());
    EXPECT_FALSE(main.cmdAddEntry->isEnabled());

    // From the wattmeter, row 6: row 4 keeps its value.
    main.clickRow(main.lstFrequency, 5);
    EXPECT_TRUE(main.cmdAddEntry->isEnabled());
    main.click(main.cmdAddEntry);
    EXPECT_EQ(value(5), reading);
    EXPECT_EQ(value(3), 1.35);
    EXPECT_TRUE(main.chartsAgree());
    EXPECT_FALSE(main.cmdAddEntry->isEnabled());
    // The entered row is marked in both lists.
    EXPECT_TRUE(main.lstFrequency->item(5)->isSelected());
    EXPECT_TRUE(main.graph->lstFrequency->item(5)->isSelected());
    EXPECT_FALSE(main.graph->cmdAddEntry->isEnabled()) << "marking is not a click";
    // The item at the top-left of the viewport is row 5, so the list has scrolled the entered row
    // to the top.
    EXPECT_EQ(main.lstFrequency->indexAt(QPoint(2, 2)).row(), 5) << "entered row scrolls to top";

    // Main pick row 2, graph pick row 6, main Add Entry: the graph's pick is the current row.
    main.clickRow(main.lstFrequency, 1);
    main.clickRow(main.graph->lstFrequency, 5);
    // A new reflected power, so the second reading differs from the first.
    keyTo(*main.panel, main.panel->HScrollREFPower, 19);
    const double second = main.lblVSWR->text().toDouble();
    ASSERT_NE(second, reading);
    main.click(main.cmdAddEntry);
    // The main window's button stores into row 5, the graph's pick.
    EXPECT_EQ(value(5), second);
    // Row 1 keeps its starting 1.5, though main's list still marks it.
    EXPECT_EQ(value(1), 1.5);
    EXPECT_TRUE(main.lstFrequency->item(1)->isSelected());
    EXPECT_TRUE(main.chartsAgree());
}

TEST_F(GraphWindowTest, EntriesWithoutAReadingOrANumberOrARowChangeNothing)
{
    main.chooseBand(main.cboBand, 11);
    main.clickRow(main.lstFrequency, 2);
    const ChartModel before = main.chart();

    // No elements in the sockets: the wattmeter has no reading.
    MessageBoxAnswers answers(MessageAnswer::Ok);
    // No powers set, so the wattmeter has no reading and the entry is refused.
    main.click(main.cmdAddEntry);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, QStringLiteral("Please check power level settings"));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("No SWR Reading"));
    // A refused entry leaves the button enabled for another try.
    EXPECT_TRUE(main.cmdAddEntry->isEnabled());

    main.clickRow(main.graph->lstFrequency, 4);
    // Each text passes the key filter yet is not a number: empty, two points, a lone point.
    for (const char *text : {"", "1.2.3", "."}) {
        SCOPED_TRACE(text);
        // Cleared each pass so exactly one box is counted per attempt.
        answers.clear();
        main.typeInto(main.graph->txtSWRValue, QString::fromLatin1(text));
        ASSERT_EQ(main.graph->txtSWRValue->text(), QString::fromLatin1(text));
        main.click(main.graph->cmdAddEntry);
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Invalid SWR Value"));
        EXPECT_TRUE(main.graph->cmdAddEntry->isEnabled());
    }
    // Only the rows are compared, since the refusals must have stored no value.
    EXPECT_EQ(main.chart().rows(), before.rows()) << "a refused entry stores no value";

    // After a new band choice no row is picked; the buttons keep their state but store
    // nothing into a row the user never chose.
    setPowers(*main.panel, 35, 100, 38, 100);
    main.chooseBand(main.cboBand, 11);
    const ChartModel fresh = main.chart();
    answers.clear();
    main.click(main.cmdAddEntry);
    main.typeInto(main.graph->txtSWRValue, QStringLiteral("2"));
    main.click(main.graph->cmdAddEntry);
    // Each of the two clicks raises one box, and the chart stays as the band choice left it.
    EXPECT_EQ(answers.requests().size(), 2u);
    EXPECT_TRUE(main.chart() == fresh);
    EXPECT_TRUE(main.chartsAgree());
}

TEST_F(GraphWindowTest, TypedSwrTakesOnlyDigitsAndPoints)
{
    QLineEdit *box = main.graph->txtSWRValue;
    VSWRChart *g = main.graph;
    // The x is dropped as it is typed.
    main.typeInto(box, QStringLiteral("1.5x"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    // None of these characters gets into the box; Return and Escape change nothing either.
    typeText(g, QStringLiteral("-,aE "));
    pressKey(g, Qt::Key_Return);
    pressKey(g, Qt::Key_Escape);
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    EXPECT_TRUE(g->isVisible()) << "Escape in the box does not close the window";
    // Backspace is let through: "1.5" becomes "1.", and ".2" then gives "1..2". The filter checks
    // characters, not whether the text is a number.
    pressKey(g, Qt::Key_Backspace);
    typeText(g, QStringLiteral(".2"));
    EXPECT_EQ(box->text(), QStringLiteral("1..2"));

    // Accepted codes: the listed control codes, the digits and the point.
    for (int code : {8, 9, 10, 13, 27, int('0'), int('9'), int('.')})
        EXPECT_TRUE(VSWRChart::FilterSWRKey(code)) << code;
    // Refused: minus, comma, letters, space, plus and control codes outside the accepted set, such
    // as 22 and 127.
    for (int code : {int('-'), int(','), int('a'), int(' '), int('+'), 22, 127})
        EXPECT_FALSE(VSWRChart::FilterSWRKey(code)) << code;
}

// Editing shortcuts type no character and so pass the filter; what they paste still meets
// the digits-and-points rule.
TEST_F(GraphWindowTest, EditingShortcutsWorkInTheSwrBox)
{
    QLineEdit *box = main.graph->txtSWRValue;
    VSWRChart *g = main.graph;
    main.typeInto(box, QStringLiteral("1.35"));
    // Ctrl+A selects everything, so the typed text replaces "1.35".
    pressKey(g, Qt::Key_A, Qt::ControlModifier);
    typeText(g, QStringLiteral("1.2"));
    EXPECT_EQ(box->text(), QStringLiteral("1.2"));

    pressKey(g, Qt::Key_A, Qt::ControlModifier);
    pressKey(g, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.2"));
    // End drops the selection and puts the cursor after the text, so the paste appends: "1.2" +
    // "1.2".
    pressKey(g, Qt::Key_End);
    pressKey(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1.21.2"));
    // Undo takes back the whole paste in one step.
    pressKey(g, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("1.2"));
    pressKey(g, Qt::Key_A, Qt::ControlModifier);
    // Cut empties the box and leaves "1.2" on the clipboard.
    pressKey(g, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QString());
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("1.2"));

    QGuiApplication::clipboard()->setText(QStringLiteral("-2,5 ohm"));
    pressKey(g, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused as a whole; it is not cut down to its allowed characters.
    EXPECT_EQ(box->text(), QString()) << "pasted text meets the same rule as typed text";
    QGuiApplication::clipboard()->setText(QStringLiteral("2.5"));
    pressKey(g, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box->text(), QStringLiteral("2.5"));
}

TEST_F(GraphWindowTest, ClosingOnlyHidesAndTheDataStay)
{
    // Index 17's band has 6 rows.
    main.chooseBand(main.cboBand, 17);
    enterByHand(2, QStringLiteral("2.75"));
    ASSERT_EQ(value(2), 2.75);

    closeFromTitleBar(main.graph);
    // The title bar's close request is ignored and the window stays.
    EXPECT_TRUE(main.graph->isVisible()) << "the title bar's close does nothing";

    // Close only hides the window; the chart data survive and show again with it.
    main.click(main.graph->cmdClose);
    EXPECT_FALSE(main.graph->isVisible());
    main.showGraph();
    EXPECT_TRUE(main.graph->isVisible());
    EXPECT_EQ(value(2), 2.75);
    EXPECT_EQ(main.graph->lstFrequency->count(), 6);
    EXPECT_TRUE(main.chartsAgree());

    // Alt+C, the Close button's mnemonic, hides it too.
    pressKey(main.graph, Qt::Key_C, Qt::AltModifier);
    // Waits, since the hide may come through the event loop after the key.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !main.graph->isVisible(); }));
}

TEST_F(GraphWindowTest, PrintPictureIsThePrintChartAtItsSize)
{
    main.typeInto(main.cboAntenna, QStringLiteral("Dipole"));
    main.chooseBand(main.cboBand, 22);
    enterByHand(0, QStringLiteral("1.5"));
    enterByHand(1, QStringLiteral("2.8"));
    enterByHand(2, QStringLiteral("4"));
    SwrChart *print = main.graph->PrintOutChart();
    // EditCopy returns the print chart drawn as a picture.
    const QImage image = print->EditCopy();
    ASSERT_FALSE(image.isNull());
    // The picture is exactly the print chart widget's size (911 x 609).
    ASSERT_EQ(image.size(), print->size());
    QChart *chart = print->chart();
    // Maps a data point (row, SWR) to pixels; this relies on the chart's scene coordinates being
    // the picture's pixels.
    auto at = [&](double row, double swr) {
        return chart->mapToPosition(QPointF(row, swr)).toPoint();
    };
    // Allows 12 steps per channel, so antialiasing and blending do not fail the match.
    auto near = [](QRgb pixel, QColor colour) {
        return std::abs(qRed(pixel) - colour.red()) <= 12 &&
               std::abs(qGreen(pixel) - colour.green()) <= 12 &&
               std::abs(qBlue(pixel) - colour.blue()) <= 12;
    };

    // The chart fills the picture: its plot area, tinted by the severity bands, reaches
    // close to the picture's edges.
    const QRect plot = chart->plotArea().toRect();
    // With 911 x 609: the plot must be wider than 728 and taller than 365, and its right edge past
    // 871.
    EXPECT_GT(plot.width(), image.width() * 8 / 10);
    EXPECT_GT(plot.height(), image.height() * 6 / 10);
    EXPECT_GT(plot.right(), image.width() - 40);

    // Left of the first reading, each band shows its tint between its limits.
    const struct Band
    {
        double swr;
        QColor tint;
    } bands[] = {{2.25, QColor(214, 244, 238)},
                 {2.75, QColor(255, 229, 196)},
                 {3.25, QColor(255, 208, 208)}};
    for (const Band &band : bands) {
        // An x of -0.3 lies left of row 0, inside the plot but clear of any point or line.
        const QPoint p = at(-0.3, band.swr);
        EXPECT_TRUE(plot.contains(p)) << band.swr;
        EXPECT_TRUE(near(image.pixel(p), band.tint))
            << band.swr << ": " << QColor(image.pixel(p)).name().toStdString();
    }

    // The three readings typed by hand, each point in its severity's colour.
    const struct Point
    {
        int row;
        double swr;
        QColor colour;
    } points[] = {
        {0, 1.5, QColor(0, 128, 128)}, {1, 2.8, QColor(224, 112, 0)}, {2, 4.0, QColor(200, 0, 0)}};
    for (const Point &point : points) {
        // Samples the pixel at the point's centre.
        const QPoint p = at(point.row, point.swr);
        EXPECT_TRUE(near(image.pixel(p), point.colour))
            << "row " << point.row << ": " << QColor(image.pixel(p)).name().toStdString();
    }

    // The title of the antenna and band, in navy above the plot area and as wide as its text.
    const QString title = main.chart().title();
    ASSERT_TRUE(title.endsWith(QStringLiteral(": Dipole, ") + main.cboBand->currentText()))
        << title.toStdString();
    // Bounding box of the navy-looking pixels above the plot, grown one pixel at a time; only the
    // title is expected there.
    QRect navy;
    for (int y = 0; y < plot.top(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // Blue above 100 with red and green below 60 counts as navy.
            if (qBlue(p) > 100 && qRed(p) < 60 && qGreen(p) < 60)
                navy |= QRect(x, y, 1, 1);
        }
    const int titleWidth = QFontMetrics(chart->titleFont()).horizontalAdvance(title);
    // The navy area is as wide as the title in the chart's title font (within 4 pixels) and
    // centred on the picture (within 6).
    EXPECT_NEAR(navy.width(), titleWidth, 4);
    EXPECT_NEAR(navy.center().x(), image.width() / 2, 6);
}

} // namespace
