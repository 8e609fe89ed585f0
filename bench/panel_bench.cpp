// What a user feels while dragging a power slider: one Scroll step (watts caption, needle,
// SWR caption), one Change step (the same plus the settings-file write), and one needle
// redraw on a face widget. Runs offscreen on a temporary Data directory.

#include "app/MeterPanel.h"
#include "app/ProgramWindows.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "platform/AppPaths.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

MeterPanel *g_panel = nullptr;

void BM_SliderScrollStep(benchmark::State &state)
{
    QScrollBar *slider = g_panel->HScrollFWDPower;
    slider->setSliderDown(true);
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % (slider->maximum() + 1);
        slider->setSliderPosition(position); // raises Scroll while the thumb is held
    }
    slider->setSliderDown(false);
}
BENCHMARK(BM_SliderScrollStep);

void BM_SliderChangeStep(benchmark::State &state)
{
    QScrollBar *slider = g_panel->HScrollFWDPower;
    int position = 0;
    for (auto _ : state) {
        position = (position + 7) % (slider->maximum() + 1);
        slider->setValue(position); // Change: display and settings write
    }
}
BENCHMARK(BM_SliderChangeStep);

void BM_NeedleRedrawOnFace(benchmark::State &state)
{
    MeterFace *face = g_panel->face(0);
    double angle = -51;
    for (auto _ : state) {
        angle = angle >= 48 ? -51 : angle + 1;
        face->DrawNeedle(angle);
    }
}
BENCHMARK(BM_NeedleRedrawOnFace);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dataDir;
    const QDir defaults(QStringLiteral(OSTREL_DEFAULT_DATA));
    for (const QString &name : defaults.entryList(QDir::Files))
        QFile::copy(defaults.filePath(name), dataDir.filePath(name));
    platform::setDataDirHandler([path = dataDir.path()] { return path; });
    platform::setMessageHandler(
        [](const platform::MessageRequest &) { return platform::MessageAnswer::Ok; });

    const auto panel = makeMeterPanel();
    panel->setEndProgram([] {});
    panel->Form_Load();
    // 100C forward and 10C reflected, reflected at a few watts so that an SWR shows.
    panel->Image1_MouseMove(35);
    panel->Picture1_OLEDragDrop(0);
    panel->Image1_MouseMove(38);
    panel->Picture1_OLEDragDrop(1);
    panel->HScrollREFPower->setValue(40);
    g_panel = panel.get();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
