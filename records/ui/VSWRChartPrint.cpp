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
