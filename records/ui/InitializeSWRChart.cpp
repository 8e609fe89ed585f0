#include "records/ui/InitializeSWRChart.h"

#include "records/BandPlan.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

namespace {

QPointer<VSWRChart> &graphTarget()
{
    static QPointer<VSWRChart> graph;
    return graph;
}

QPointer<QListWidget> &mainListTarget()
{
    static QPointer<QListWidget> list;
    return list;
}

} // namespace

void FillBandItems(QComboBox *box)
{
    if (box)
        box->addItems(bandItemTexts());
}

void setBandChoiceTargets(VSWRChart *graph, QListWidget *mainFrequencyList)
{
    graphTarget() = graph;
    mainListTarget() = mainFrequencyList;
}

VSWRChart *bandChoiceGraph()
{
    return graphTarget();
}

QListWidget *bandChoiceMainList()
{
    return mainListTarget();
}

void SelectBand(int16_t BandNumber)
{
    if (const BandPlanEntry *entry = bandPlanEntry(BandNumber))
        FillFrequencyList(entry->BaseMHz, entry->StartOffsetMHz, entry->PointCount, entry->StepMHz,
                          entry->InitialSWR);
    if (VSWRChart *graph = graphTarget())
        graph->txtSWRValue->setText(QStringLiteral("1.1"));
}

void FillFrequencyList(double BaseMHz, double StartOffsetMHz, int16_t PointCount, double StepMHz,
                       double InitialSWR)
{
    VSWRChart *graph = graphTarget();
    QListWidget *mainList = mainListTarget();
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
    for (int16_t k = 1; k <= PointCount; ++k) {
        const QString text = frequencyLabel(BaseMHz + offset);
        if (graph) {
            graph->setChartRow(k);
            graph->setChartData(InitialSWR);
            graph->setChartRowLabel(text);
        }
        if (mainList)
            mainList->addItem(text);
        if (graphList)
            graphList->addItem(text);
        offset = nextFrequencyOffset(offset, StepMHz);
    }
    if (mainList)
        mainList->setCurrentRow(-1);
    if (graphList)
        graphList->setCurrentRow(-1);
}
