#include "app/ProgramWindows.h"

#include "app/MeterPanel.h"
#include "platform/MessageBox.h"
#include "records/Logbook.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"

#include <QApplication>
#include <utility>

std::unique_ptr<MeterPanel> makeMeterPanel()
{
    auto panel = std::make_unique<MeterPanel>();
    auto graph = std::make_unique<VSWRChart>();
    graph->setMainFrequencyList(panel->lstFrequency);
    // One logbook for the program, not opened until first used. Its first problem is told
    // once, over the window in use (the graph window for an entry by hand); the meter and
    // the graph go on without it.
    auto logbook = std::make_unique<Logbook>(defaultLogbookPath());
    logbook->setProblemHandler(
        [window = panel.get(), told = false](const LogbookProblemReport &report) mutable {
            if (std::exchange(told, true))
                return;
            QWidget *active = QApplication::activeWindow();
            platform::messageBox(logbookProblemText(report), logbookProblemTitle(report),
                                 platform::MessageButtons::Ok, active ? active : window);
        });
    graph->setLogbook(std::move(logbook));
    auto records = std::make_unique<SwrRecords>(
        MainRecordControls{panel.get(), panel->cboAntenna, panel->cboBand, panel->lstFrequency,
                           panel->cmdAddEntry, panel->lblVSWR},
        graph.get());
    records->setMeterWatts([window = panel.get()] {
        return std::pair(window->SocketWatts[0], window->SocketWatts[1]);
    });
    panel->setRecordWindows(std::move(graph), std::move(records));
    return panel;
}
