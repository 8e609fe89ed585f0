#include "app/ProgramWindows.h"

#include "app/MeterPanel.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"

std::unique_ptr<MeterPanel> makeMeterPanel()
{
    auto panel = std::make_unique<MeterPanel>();
    auto graph = std::make_unique<VSWRChart>();
    graph->setMainFrequencyList(panel->lstFrequency);
    auto records = std::make_unique<SwrRecords>(
        MainRecordControls{panel.get(), panel->cboAntenna, panel->cboBand, panel->lstFrequency,
                           panel->cmdAddEntry, panel->lblVSWR},
        graph.get());
    panel->setRecordWindows(std::move(graph), std::move(records));
    return panel;
}
