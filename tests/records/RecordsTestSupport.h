#pragma once
// The records tests work on the real main window: the panel started as main() starts it, on
// the test's Data directory, with its record controls and graph window under the names the
// tests use. Input reaches them through their windows (tests/support/WindowInput.h).

#include "app/MeterPanel.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrChart.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/WindowInput.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

struct MainWindow
{
    enum class Start { Now, Later };
    explicit MainWindow(Start when = Start::Now)
    {
        if (when == Start::Now)
            start();
    }
    // Starts the panel on the Data directory as it is now.
    void start()
    {
        panel = startPanel();
        cboAntenna = panel->cboAntenna;
        cboBand = panel->cboBand;
        lstFrequency = panel->lstFrequency;
        cmdAddEntry = panel->cmdAddEntry;
        lblVSWR = panel->lblVSWR;
        graph = panel->graphWindow();
        records = panel->records();
    }

    bool chartsAgree() const
    {
        return graph->SWRChart()->model() == graph->PrintOutChart()->model();
    }
    const ChartModel &chart() const { return graph->SWRChart()->model(); }

    // View Graph on the panel; the graph window becomes the active window.
    void showGraph()
    {
        ASSERT_TRUE(testing_support::activateWindowOf(panel.get()));
        testing_support::clickOn(panel->cmdSWRChart);
        ASSERT_TRUE(testing_support::activateWindowOf(graph));
    }
    // Makes the window of a control the active window; a control of the graph window first
    // opens it with View Graph, as a person must.
    void activate(QWidget *control)
    {
        if (control->window() == graph && !graph->isVisible()) {
            ASSERT_NO_FATAL_FAILURE(showGraph());
        }
        ASSERT_TRUE(testing_support::activateWindowOf(control));
    }
    // A row of a band box chosen with the mouse from its open list.
    void chooseBand(ChoiceComboBox *box, int index)
    {
        ASSERT_NO_FATAL_FAILURE(activate(box));
        testing_support::chooseComboRow(box, index);
        ASSERT_EQ(box->currentIndex(), index);
    }
    void clickRow(QListWidget *list, int row)
    {
        ASSERT_NO_FATAL_FAILURE(activate(list));
        testing_support::clickListRow(list, row);
        ASSERT_EQ(list->currentRow(), row);
    }
    // Clicks into a text box or an editable box, selects what it holds and types over it.
    void typeInto(QWidget *box, const QString &text)
    {
        ASSERT_TRUE(testing_support::activateWindowOf(box));
        testing_support::clickOn(box);
        testing_support::pressKey(box->window(), Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            testing_support::pressKey(box->window(), Qt::Key_Delete);
        testing_support::typeText(box->window(), text);
    }
    void click(QWidget *button)
    {
        ASSERT_TRUE(testing_support::activateWindowOf(button));
        testing_support::clickOn(button);
    }

    std::unique_ptr<MeterPanel> panel;
    ChoiceComboBox *cboAntenna = nullptr;
    ChoiceComboBox *cboBand = nullptr;
    QListWidget *lstFrequency = nullptr;
    QPushButton *cmdAddEntry = nullptr;
    QLabel *lblVSWR = nullptr;
    VSWRChart *graph = nullptr;
    SwrRecords *records = nullptr;
};

inline QStringList itemTexts(const QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts.append(box->itemText(i));
    return texts;
}

inline QStringList itemTexts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}
