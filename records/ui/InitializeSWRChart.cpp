/*
 * Fills band combo boxes, and for a chosen band the frequency lists and graph rows, from the band
 * plan. SelectBand passes the plan entry's numbers to FillFrequencyList, which writes each row's
 * label and initial SWR.
 */
#include "records/ui/InitializeSWRChart.h"

#include "records/BandPlan.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

void FillBandItems(QComboBox *box)
{
    if (box)
        box->addItems(bandItemTexts());
}

void SelectBand(int16_t BandNumber, const BandChoiceTargets &targets)
{
    // An unknown band number gives no entry, so the lists and rows keep their contents; the SWR
    // text is still reset.
    if (const BandPlanEntry *entry = bandPlanEntry(BandNumber))
        FillFrequencyList(targets, entry->BaseMHz, entry->StartOffsetMHz, entry->PointCount,
                          entry->StepMHz, entry->InitialSWR);
    if (targets.graph)
        targets.graph->txtSWRValue->setText(QStringLiteral("1.1"));
}

void FillFrequencyList(const BandChoiceTargets &targets, double BaseMHz, double StartOffsetMHz,
                       int16_t PointCount, double StepMHz, double InitialSWR)
{
    VSWRChart *graph = targets.graph;
    QListWidget *mainList = targets.mainFrequencyList;
    QListWidget *graphList = graph ? graph->lstFrequency : nullptr;

    if (graph)
        graph->setChartRowCount(PointCount);
    // The lists are refilled without a picked row; the window's own click handlers must not
    // take the refill for a user's pick.
    if (mainList)
        mainList->clear();
    if (graphList)
        graphList->clear();

    double offset = StartOffsetMHz;
    // Rows are numbered from 1, and a PointCount of zero or less writes none.
    for (int16_t k = 1; k <= PointCount; ++k) {
        const QString text = frequencyLabel(BaseMHz + offset);
        if (graph) {
            graph->setChartRow(k);
            graph->setChartData(InitialSWR, RowValue::Initial);
            graph->setChartRowLabel(text);
        }
        if (mainList)
            mainList->addItem(text);
        if (graphList)
            graphList->addItem(text);
        // Each offset is derived from the previous one rather than computed as StartOffsetMHz plus
        // k steps.
        offset = nextFrequencyOffset(offset, StepMHz);
    }
    // A row of -1 leaves both lists with nothing picked after the refill.
    if (mainList)
        mainList->setCurrentRow(-1);
    if (graphList)
        graphList->setCurrentRow(-1);
}
