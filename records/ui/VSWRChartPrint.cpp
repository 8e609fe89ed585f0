#include "records/Logbook.h"
#include "records/ui/GraphExport.h"
#include "records/ui/PrintOut.h"
#include "records/ui/SwrChart.h"
#include "records/ui/VSWRChart.h"

#include <QPointer>

namespace {
// The chart is about 9 inches wide on paper: three times its screen pixels prints at close
// to 300 dots per inch, so lines and lettering stay sharp.
constexpr qreal PrintDetail = 3.0;
} // namespace

void VSWRChart::cmdPrintGraph_Click()
{
    // The print chart's picture is taken at each print run, so a window left open shows
    // the graph as it is when Print is pressed.
    QPointer<SwrChart> chart = PrintOutChart();
    records::PrintOut window(this,
                             [chart] { return chart ? chart->EditCopy(PrintDetail) : QImage(); });
    window.exec();
}

std::vector<LogbookReading> VSWRChart::shownReadings() const
{
    std::vector<LogbookReading> readings;
    for (const auto &[row, reading] : m_rowReadings)
        if (row <= m_chartData.rowCount() && m_chartData.rows()[std::size_t(row - 1)].entered)
            readings.push_back(reading);
    readings.insert(readings.end(), m_overlayReadings.begin(), m_overlayReadings.end());
    return readings;
}

void VSWRChart::exportGraph(records::GraphExportKind kind)
{
    buildCharts();
    QPointer<SwrChart> chart = m_swrChart;
    QPointer<SwrChart> page = m_printOutChart;
    records::GraphExportData data;
    data.antenna = m_chartAntenna;
    data.bandItem = m_chartBandItem;
    data.date = QDate::currentDate();
    data.readings = shownReadings();
    // The chart as shown at twice its screen detail; the page as the printer gets it.
    data.chartImage = [chart] { return chart ? chart->EditCopy(2.0) : QImage(); };
    data.pageImage = [page] { return page ? page->EditCopy(PrintDetail) : QImage(); };
    records::exportGraph(this, data, kind);
}
