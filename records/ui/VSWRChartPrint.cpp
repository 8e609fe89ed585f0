#include "records/ui/PrintOut.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QPointer>

void VSWRChart::cmdPrintGraph_Click()
{
    // The print chart's picture is taken at each print run, so a window left open shows
    // the graph as it is when Print is pressed.
    QPointer<SwrChart> chart = PrintOutChart();
    records::PrintOut window(
        this, [chart] { return chart ? chart->EditCopy() : QImage(); }, pbxSWRChartSizeTwips());
    window.exec();
}
