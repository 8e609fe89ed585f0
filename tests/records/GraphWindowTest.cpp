#include "records/BandPlan.h"
#include "shell/UserSettings.h"
#include "tests/records/RecordsTestSupport.h"
#include "tests/support/TestSupport.h"

#include <QDate>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using platform::MessageAnswer;
using testing_support::MessageBoxAnswers;
using testing_support::TempDataDir;

namespace {

class GraphWindow : public ::testing::Test
{
protected:
    GraphWindow() { QLocale::setDefault(QLocale::c()); }
    ~GraphWindow() override { QLocale::setDefault(QLocale::system()); }

    void chooseMainBand(int index)
    {
        main.cboBand->setCurrentIndex(index);
        Q_EMIT main.cboBand->activated(index);
    }
    void chooseGraphBand(int index)
    {
        main.graph->cboBand->setCurrentIndex(index);
        Q_EMIT main.graph->cboBand->activated(index);
    }
    // A click on a row, as the user makes it.
    static void clickRow(QListWidget *list, int row)
    {
        QWidget *window = list->window();
        if (!window->isVisible())
            window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        list->scrollToItem(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(row)).center());
        ASSERT_EQ(list->currentRow(), row);
    }
    double value(int row) const { return main.chart().rows()[static_cast<std::size_t>(row)].value; }

    TempDataDir data;
    MainWindowStandIn main;
};

TEST_F(GraphWindow, LoadsWithItsDesignAndAxisTitles)
{
    VSWRChart &g = *main.graph;
    EXPECT_EQ(g.windowTitle(), QStringLiteral("Ostrel SWR Graph"));
    EXPECT_FALSE(g.windowFlags() & Qt::WindowCloseButtonHint);
    for (const char *name :
         {"SWRChart", "PrintOutChart", "pbxSWRChart", "FrameDataEntry", "lblcboAntenna",
          "cboAntenna", "lblBand", "cboBand", "lblFrequency", "lstFrequency", "lblSWR",
          "txtSWRValue", "cmdAddEntry", "cmdPrintGraph", "cmdClose", "lblDate"})
        EXPECT_NE(g.findChild<QWidget *>(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(g.cboBand->count(), 35);
    EXPECT_EQ(itemTexts(g.cboBand), bandItemTexts());
    EXPECT_EQ(g.txtSWRValue->text(), QStringLiteral("0"));
    EXPECT_FALSE(g.cmdAddEntry->isEnabled());
    EXPECT_EQ(g.lblDate->text(),
              QLocale::system().toString(QDate::currentDate(), QLocale::LongFormat));
    EXPECT_EQ(g.PrintOutChart()->size(), QSize(911, 609));
    EXPECT_EQ(g.SWRChart()->geometry(), QRect(8, 8, 585, 369));
    EXPECT_EQ(g.pbxSWRChart->size(), QSize(878, 609));
    EXPECT_TRUE(g.PrintOutChart()->isHidden());
    EXPECT_TRUE(g.pbxSWRChart->isHidden());
    EXPECT_EQ(g.lblBand->palette().color(QPalette::WindowText), QColor(0, 0, 128));
    for (SwrChart *chart : {g.SWRChart(), g.PrintOutChart()}) {
        EXPECT_EQ(chart->model().axisTitle(1), QStringLiteral("STANDING WAVE RATIO"));
        EXPECT_EQ(chart->model().axisTitle(0), QStringLiteral("FREQUENCY IN MHz"));
        EXPECT_EQ(chart->model().rowCount(), 0);
    }
}

TEST_F(GraphWindow, MainBandChoiceFillsBothListsAndChartsAndSavesTheBand)
{
    main.cboAntenna->setEditText(QStringLiteral("Dipole"));
    main.graph->txtSWRValue->setText(QStringLiteral("7"));
    chooseMainBand(11);

    const QStringList labels = frequencyLabels(*bandPlanEntry(12), QLocale::c());
    EXPECT_EQ(itemTexts(main.lstFrequency), labels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), labels);
    EXPECT_EQ(main.lstFrequency->currentRow(), -1);
    ASSERT_TRUE(main.chartsAgree());
    ASSERT_EQ(main.chart().rowCount(), 11);
    EXPECT_EQ(main.chart().row(), 11);
    for (int k = 0; k < 11; ++k) {
        EXPECT_EQ(main.chart().rows()[k].label, labels[k]);
        EXPECT_EQ(main.chart().rows()[k].value, 1.5);
    }
    EXPECT_EQ(main.chart().title(),
              QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) +
                  QStringLiteral(": Dipole, 20 Meters Mid"));
    EXPECT_EQ(main.graph->cboBand->currentText(), QStringLiteral("20 Meters Mid"));
    EXPECT_EQ(main.graph->txtSWRValue->text(), QStringLiteral("1.1"));
    EXPECT_EQ(CurrentSettings.Band, 11);
    EXPECT_TRUE(data.read(QStringLiteral("EMULATOR.QVD")).contains("Band=11"));

    // The 40 m items start at 2; a number outside the plan only resets the typed value.
    chooseMainBand(6);
    EXPECT_EQ(value(0), 2.0);
    main.graph->txtSWRValue->setText(QStringLiteral("3"));
    SelectBand(0);
    EXPECT_EQ(main.chart().rowCount(), 11);
    EXPECT_EQ(main.lstFrequency->count(), 11);
    EXPECT_EQ(main.graph->txtSWRValue->text(), QStringLiteral("1.1"));
}

TEST_F(GraphWindow, GraphBandChoiceLeavesTheMainBandAndSettingsAlone)
{
    chooseMainBand(2);
    const QByteArray settings = data.read(QStringLiteral("EMULATOR.QVD"));
    const int16_t savedBand = CurrentSettings.Band;
    main.graph->cboAntenna->setEditText(QStringLiteral("Beam"));
    chooseGraphBand(17);

    const QStringList labels = frequencyLabels(*bandPlanEntry(18), QLocale::c());
    EXPECT_EQ(itemTexts(main.lstFrequency), labels);
    EXPECT_EQ(itemTexts(main.graph->lstFrequency), labels);
    EXPECT_TRUE(main.chartsAgree());
    EXPECT_TRUE(main.chart().title().endsWith(QStringLiteral(": Beam, 12 Meters")));
    EXPECT_EQ(main.cboBand->currentText(), QStringLiteral("160 Meters Hi"));
    EXPECT_EQ(CurrentSettings.Band, savedBand);
    EXPECT_EQ(data.read(QStringLiteral("EMULATOR.QVD")), settings);
}

TEST_F(GraphWindow, BandListDropDownMarksTheProgramConfigured)
{
    EXPECT_FALSE(IsConfigured(0));
    main.owner.show();
    main.cboBand->showPopup();
    main.cboBand->hidePopup();
    EXPECT_TRUE(data.read(QStringLiteral("EMULATOR.QVD")).contains("Configured=1"));
}

TEST_F(GraphWindow, EntriesFromBothWindowsShareOneCurrentRow)
{
    chooseMainBand(11);
    main.lblVSWR->setText(QStringLiteral("2.35"));

    // By hand in the graph window, row 4.
    clickRow(main.graph->lstFrequency, 3);
    EXPECT_TRUE(main.graph->cmdAddEntry->isEnabled());
    main.graph->txtSWRValue->setText(QStringLiteral("1.35"));
    QTest::mouseClick(main.graph->cmdAddEntry, Qt::LeftButton);
    EXPECT_EQ(value(3), 1.35);
    EXPECT_FALSE(main.graph->cmdAddEntry->isEnabled());
    EXPECT_FALSE(main.cmdAddEntry->isEnabled());

    // From the wattmeter, row 6: row 4 keeps its value.
    clickRow(main.lstFrequency, 5);
    EXPECT_TRUE(main.cmdAddEntry->isEnabled());
    QTest::mouseClick(main.cmdAddEntry, Qt::LeftButton);
    EXPECT_EQ(value(5), 2.35);
    EXPECT_EQ(value(3), 1.35);
    EXPECT_TRUE(main.chartsAgree());
    EXPECT_FALSE(main.cmdAddEntry->isEnabled());
    EXPECT_TRUE(main.lstFrequency->item(5)->isSelected());
    EXPECT_TRUE(main.graph->lstFrequency->item(5)->isSelected());
    EXPECT_FALSE(main.graph->cmdAddEntry->isEnabled()) << "marking is not a click";
    EXPECT_EQ(main.lstFrequency->indexAt(QPoint(2, 2)).row(), 5) << "entered row scrolls to top";

    // Main pick row 2, graph pick row 6, main Add Entry: the graph's pick is the current row.
    clickRow(main.lstFrequency, 1);
    clickRow(main.graph->lstFrequency, 5);
    main.lblVSWR->setText(QStringLiteral("3.05"));
    QTest::mouseClick(main.cmdAddEntry, Qt::LeftButton);
    EXPECT_EQ(value(5), 3.05);
    EXPECT_EQ(value(1), 1.5);
    EXPECT_TRUE(main.lstFrequency->item(1)->isSelected());
    EXPECT_TRUE(main.chartsAgree());
}

TEST_F(GraphWindow, EntriesWithoutAReadingOrANumberOrARowChangeNothing)
{
    chooseMainBand(11);
    clickRow(main.lstFrequency, 2);
    const ChartModel before = main.chart();

    MessageBoxAnswers answers(MessageAnswer::Ok);
    main.lblVSWR->setText(QString());
    main.records->cmdAddEntry_Click();
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text, QStringLiteral("Please check power level settings"));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("No SWR Reading"));
    EXPECT_TRUE(main.cmdAddEntry->isEnabled());

    clickRow(main.graph->lstFrequency, 4);
    for (const char *text : {"", "1.2.3", "."}) {
        answers.clear();
        main.graph->txtSWRValue->setText(QString::fromLatin1(text));
        main.graph->cmdAddEntry_Click();
        ASSERT_EQ(answers.requests().size(), 1u) << text;
        EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Invalid SWR Value"));
        EXPECT_TRUE(main.graph->cmdAddEntry->isEnabled());
    }
    EXPECT_EQ(main.chart().rows(), before.rows()) << "a refused entry stores no value";

    // After a new band choice no row is picked; the buttons keep their state but store
    // nothing into a row the user never chose.
    chooseMainBand(11);
    const ChartModel fresh = main.chart();
    answers.clear();
    main.lblVSWR->setText(QStringLiteral("1.92"));
    main.records->cmdAddEntry_Click();
    main.graph->txtSWRValue->setText(QStringLiteral("2"));
    main.graph->cmdAddEntry_Click();
    EXPECT_EQ(answers.requests().size(), 2u);
    EXPECT_TRUE(main.chart() == fresh);
    EXPECT_TRUE(main.chartsAgree());
}

TEST_F(GraphWindow, TypedSwrTakesOnlyDigitsAndPoints)
{
    QLineEdit *box = main.graph->txtSWRValue;
    box->clear();
    QTest::keyClicks(box, QStringLiteral("1.5x"));
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    QTest::keyClicks(box, QStringLiteral("-,aE "));
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_EQ(box->text(), QStringLiteral("1.5"));
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, QStringLiteral(".2"));
    EXPECT_EQ(box->text(), QStringLiteral("1..2"));

    for (int code : {8, 9, 10, 13, 27, int('0'), int('9'), int('.')})
        EXPECT_TRUE(VSWRChart::FilterSWRKey(code)) << code;
    for (int code : {int('-'), int(','), int('a'), int(' '), int('+'), 22, 127})
        EXPECT_FALSE(VSWRChart::FilterSWRKey(code)) << code;
}

TEST_F(GraphWindow, ClosingOnlyHidesAndTheDataStay)
{
    chooseMainBand(17);
    clickRow(main.graph->lstFrequency, 2);
    main.graph->txtSWRValue->setText(QStringLiteral("2.75"));
    main.graph->cmdAddEntry_Click();
    main.graph->hide();

    main.graph->ShowGraph();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.graph.get()));
    EXPECT_FALSE(main.graph->close()) << "the title bar's close does nothing";
    EXPECT_TRUE(main.graph->isVisible());

    QTest::mouseClick(main.graph->cmdClose, Qt::LeftButton);
    EXPECT_FALSE(main.graph->isVisible());
    main.graph->ShowGraph();
    EXPECT_TRUE(main.graph->isVisible());
    EXPECT_EQ(value(2), 2.75);
    EXPECT_EQ(main.graph->lstFrequency->count(), 6);
    EXPECT_TRUE(main.chartsAgree());

    main.graph->Form_Unload();
    EXPECT_FALSE(main.graph->isVisible());
}

TEST_F(GraphWindow, PrintPictureIsThePrintChartAtItsSize)
{
    main.cboAntenna->setEditText(QStringLiteral("Dipole"));
    chooseMainBand(22);
    const QImage image = main.graph->PrintOutChart()->EditCopy();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), main.graph->PrintOutChart()->size());
    // Something is drawn: the picture holds more than the white page.
    int inked = 0;
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ++inked;
    EXPECT_GT(inked, 500);
}

} // namespace
