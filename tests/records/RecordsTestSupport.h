#pragma once
// The main window's record controls, built standalone, with the graph window and the
// records handler wired as the main window wires them.

#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrChart.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QWidget>
#include <memory>

struct MainWindowStandIn
{
    MainWindowStandIn()
    {
        owner.resize(600, 200);
        cboAntenna = new ChoiceComboBox(&owner);
        cboAntenna->setGeometry(0, 0, 200, 24);
        cboBand = new ChoiceComboBox(&owner);
        cboBand->setGeometry(210, 0, 150, 24);
        FillBandItems(cboBand);
        cboBand->setCurrentIndex(-1);
        lstFrequency = new QListWidget(&owner);
        lstFrequency->setGeometry(370, 0, 113, 64);
        cmdAddEntry = new QPushButton(QStringLiteral("&Add Entry"), &owner);
        cmdAddEntry->setGeometry(0, 100, 80, 25);
        lblVSWR = new QLabel(&owner);
        graph = std::make_unique<VSWRChart>();
        graph->Form_Load();
        records = std::make_unique<SwrRecords>(
            MainRecordControls{&owner, cboAntenna, cboBand, lstFrequency, cmdAddEntry, lblVSWR},
            graph.get());
        cmdAddEntry->setEnabled(false);
    }
    ~MainWindowStandIn()
    {
        records.reset();
        graph->Form_Unload();
    }

    bool chartsAgree() const
    {
        return graph->SWRChart()->model() == graph->PrintOutChart()->model();
    }
    const ChartModel &chart() const { return graph->SWRChart()->model(); }

    QWidget owner;
    ChoiceComboBox *cboAntenna = nullptr;
    ChoiceComboBox *cboBand = nullptr;
    QListWidget *lstFrequency = nullptr;
    QPushButton *cmdAddEntry = nullptr;
    QLabel *lblVSWR = nullptr;
    std::unique_ptr<VSWRChart> graph;
    std::unique_ptr<SwrRecords> records;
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
