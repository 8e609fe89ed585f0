// The yardstick of the start-up benchmark: the least a Qt Widgets program with a chart does
// before its window shows. One main window of the panel's size holding one chart view with
// one short line series; it stops the same way the program does (platform/ui/ShownSignal).

#include "platform/ui/ShownSignal.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QMainWindow>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    auto *series = new QLineSeries;
    for (int i = 0; i < 8; ++i)
        series->append(i, 1.0 + 0.25 * (i % 3));
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->createDefaultAxes();
    window.setCentralWidget(new QChartView(chart));
    window.resize(600, 510);
    window.show();
    platform::signalWhenShown(&window);
    return QApplication::exec();
}
