// A reading travels from the wattmeter into the graph through the panel's own controls, and
// the panel's antenna and band boxes react to choices only, never to typed text.

#include "app/MeterPanel.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"
#include "shell/UserSettings.h"
#include "tests/app/PanelInput.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace testing_support;

namespace {

// Clicks into the box, selects its text and types over it.
void typeInto(MeterPanel &panel, QWidget *box, const QString &text)
{
    ASSERT_TRUE(activateWindowOf(&panel));
    clickOn(box);
    pressKey(&panel, Qt::Key_A, Qt::ControlModifier);
    typeText(&panel, text);
}

} // namespace

TEST(RecordsFlowTest, AddEntryStoresTheWattmetersSwrInBothChartsAndSurvivesAReopen)
{
    TempDataDir data;
    auto panel = startPanel();
    setPowers(*panel, 35, 100, 38, 100); // 100C forward at 100 W, 10C reflected at 10 W
    ASSERT_EQ(panel->lblVSWR->text(), QStringLiteral("1.92"));

    chooseComboRow(panel->cboBand, 11); // "20 Meters Mid"
    ASSERT_EQ(panel->lstFrequency->count(), 11);
    EXPECT_EQ(userValue("Band"), QStringLiteral("11"));

    clickListRow(panel->lstFrequency, 3);
    ASSERT_TRUE(panel->cmdAddEntry->isEnabled());
    clickOn(panel->cmdAddEntry);
    EXPECT_FALSE(panel->cmdAddEntry->isEnabled());

    VSWRChart *graph = panel->graphWindow();
    for (SwrChart *chart : {graph->SWRChart(), graph->PrintOutChart()}) {
        ASSERT_EQ(chart->model().rowCount(), 11);
        EXPECT_EQ(chart->model().rows()[3].value, 1.92);
        EXPECT_EQ(chart->model().rows()[4].value, 1.5);
        EXPECT_EQ(chart->model().rows()[3].label, QStringLiteral("14.180"));
    }
    clickOn(panel->cmdSWRChart);
    EXPECT_TRUE(graph->isVisible());
    ASSERT_TRUE(activateWindowOf(graph));
    clickOn(graph->cmdClose);
    EXPECT_FALSE(graph->isVisible());
    ASSERT_TRUE(activateWindowOf(panel.get()));
    clickOn(panel->cmdSWRChart);
    EXPECT_EQ(graph->SWRChart()->model().rows()[3].value, 1.92);
}

// The key arrives at the combo box, which hands it to its line edit itself; the question
// must come all the same, for Enter and for the keypad's Enter.
TEST(RecordsFlowTest, EnterInThePanelsAntennaBoxOffersToAddTheName)
{
    TempDataDir data;
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nYAGI 3 el\r\n");
    auto panel = startPanel();
    MessageBoxAnswers answers(platform::MessageAnswer::Ok);
    typeInto(*panel, panel->cboAntenna, QStringLiteral("inverted vee 40m"));
    pressKey(panel.get(), Qt::Key_Return);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QStringLiteral("Add Antenna Inverted Vee 40m to database."));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Add Antenna?"));
    EXPECT_EQ(data.read(QStringLiteral("ANTENNAS.QVD")),
              QByteArray("Dipole\r\nYAGI 3 el\r\nInverted Vee 40m\r\n"));
    EXPECT_EQ(panel->cboAntenna->count(), 3);
    EXPECT_EQ(panel->graphWindow()->cboAntenna->count(), 3);
    EXPECT_EQ(panel->cboAntenna->currentText(), QStringLiteral("Inverted Vee 40m"));

    typeInto(*panel, panel->cboAntenna, QStringLiteral("beam"));
    QTest::keyClick(windowOf(panel.get()), Qt::Key_Enter, Qt::KeypadModifier);
    ASSERT_EQ(answers.requests().size(), 2u);
    EXPECT_EQ(answers.requests()[1].text, QStringLiteral("Add Antenna Beam to database."));
    EXPECT_TRUE(data.read(QStringLiteral("ANTENNAS.QVD")).endsWith("\r\nBeam\r\n"));
}

// Typed text has no effect of its own: only a row chosen from a list is a choice.
TEST(RecordsFlowTest, TypingIntoTheBoxesChoosesNothing)
{
    TempDataDir data;
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nYAGI 3 el\r\n");
    auto panel = startPanel();
    chooseComboRow(panel->cboBand, 11); // "20 Meters Mid"
    const QStringList frequencies = [&] {
        QStringList texts;
        for (int i = 0; i < panel->lstFrequency->count(); ++i)
            texts << panel->lstFrequency->item(i)->text();
        return texts;
    }();
    const QByteArray settings = data.read(QStringLiteral("EMULATOR.QVD"));
    MessageBoxAnswers answers(platform::MessageAnswer::Cancel);

    const struct Case
    {
        const char *name;
        QWidget *box;
        const char *text;
        Qt::Key key;
    } cases[] = {
        {"band, Enter", panel->cboBand, "30 Meters", Qt::Key_Return},
        {"band, Tab", panel->cboBand, "30 Meters", Qt::Key_Tab},
        {"antenna, Tab", panel->cboAntenna, "YAGI 3 el", Qt::Key_Tab},
        {"antenna, Enter", panel->cboAntenna, "YAGI 3 el", Qt::Key_Return},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        typeInto(*panel, c.box, QString::fromLatin1(c.text));
        pressKey(panel.get(), c.key);
        EXPECT_EQ(panel->cboBand->currentIndex(), 11);
        EXPECT_EQ(panel->cboAntenna->currentIndex(), -1);
        EXPECT_EQ(panel->lstFrequency->count(), frequencies.size());
        EXPECT_EQ(panel->lstFrequency->item(0)->text(), frequencies.front());
        EXPECT_EQ(data.read(QStringLiteral("EMULATOR.QVD")), settings);
        EXPECT_NE(panel->graphWindow()->cboAntenna->currentText(), QStringLiteral("YAGI 3 el"));
    }
    EXPECT_TRUE(answers.requests().empty()) << "a known name is not offered again";

    // Choosing the row from the list is a choice.
    chooseComboRow(panel->cboAntenna, 1);
    EXPECT_EQ(userValue("Antenna"), QStringLiteral("1"));
    EXPECT_EQ(panel->graphWindow()->cboAntenna->currentText(), QStringLiteral("YAGI 3 el"));
}
