// A reading travels from the wattmeter into the graph through the panel's own controls.

#include "app/MeterPanel.h"
#include "meter/ui/PowerSlider.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"
#include "shell/UserSettings.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using testing_support::TempDataDir;

TEST(RecordsFlow, AddEntryStoresTheWattmetersSwrInBothChartsAndSurvivesAReopen)
{
    TempDataDir data;
    auto panel = startPanel();

    panel->Image1_MouseMove(35); // 100C forward
    panel->Picture1_OLEDragDrop(0);
    panel->Image1_MouseMove(38); // 10C reflected
    panel->Picture1_OLEDragDrop(1);
    panel->HScrollFWDPower->setValue(100);
    panel->HScrollREFPower->setValue(100); // 10 W
    ASSERT_EQ(panel->lblVSWR->text(), QStringLiteral("1.92"));

    panel->cboBand->setCurrentIndex(11);
    Q_EMIT panel->cboBand->activated(11); // "20 Meters Mid", as a user's choice
    ASSERT_EQ(panel->lstFrequency->count(), 11);
    EXPECT_EQ(
        ReadIniString(QStringLiteral("USER-SECTION"), QStringLiteral("Band"), SettingsFileName()),
        QStringLiteral("11"));

    QListWidget *list = panel->lstFrequency;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(3)).center());
    ASSERT_TRUE(panel->cmdAddEntry->isEnabled());
    QTest::mouseClick(panel->cmdAddEntry, Qt::LeftButton);
    EXPECT_FALSE(panel->cmdAddEntry->isEnabled());

    VSWRChart *graph = panel->graphWindow();
    for (SwrChart *chart : {graph->SWRChart(), graph->PrintOutChart()}) {
        ASSERT_EQ(chart->model().rowCount(), 11);
        EXPECT_EQ(chart->model().rows()[3].value, 1.92);
        EXPECT_EQ(chart->model().rows()[4].value, 1.5);
        EXPECT_EQ(chart->model().rows()[3].label, QStringLiteral("14.180"));
    }
    panel->cmdSWRChart_Click();
    EXPECT_TRUE(graph->isVisible());
    graph->cmdClose_Click();
    EXPECT_FALSE(graph->isVisible());
    panel->cmdSWRChart_Click();
    EXPECT_EQ(graph->SWRChart()->model().rows()[3].value, 1.92);
}

TEST(RecordsFlow, EnterInThePanelsAntennaBoxOffersToAddTheName)
{
    TempDataDir data;
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nYAGI 3 el\r\n");
    auto panel = startPanel();
    testing_support::MessageBoxAnswers answers(platform::MessageAnswer::Ok);
    panel->cboAntenna->setFocus();
    panel->cboAntenna->lineEdit()->clear();
    QTest::keyClicks(panel->cboAntenna->lineEdit(), QStringLiteral("inverted vee 40m"));
    QTest::keyClick(panel->cboAntenna->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QStringLiteral("Add Antenna Inverted Vee 40m to database."));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("Dipole\r\nYAGI 3 el\r\nInverted Vee 40m\r\n"));
    EXPECT_EQ(panel->cboAntenna->count(), 3);
    EXPECT_EQ(panel->graphWindow()->cboAntenna->count(), 3);
    EXPECT_EQ(panel->cboAntenna->currentText(), QStringLiteral("Inverted Vee 40m"));
}
