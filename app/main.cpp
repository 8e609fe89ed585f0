// A run starts with the tip of the day; the main window opens when the tips window closes
// (at once when tips are switched off). Closing the main window ends the program.

#include "app/CommandLineExport.h"
#include "app/MeterPanel.h"
#include "app/ProgramWindows.h"
#include "platform/ui/ShownSignal.h"
#include "platform/ui/WidgetMessageBox.h"
#include "shell/Publisher.h"
#include "shell/ui/MainWindowLink.h"
#include "shell/ui/StartUp.h"

#include <QApplication>
#include <QCoreApplication>
#include <memory>

int main(int argc, char **argv)
{
    // The logbook export runs without a display and ends before any window exists.
    if (argc > 1 && asksForLogbookExport(QStringList(argv + 1, argv + argc))) {
        QCoreApplication app(argc, argv);
        QTextStream errors(stderr);
        return runLogbookExport(QCoreApplication::arguments().mid(1), errors);
    }
    QApplication app(argc, argv);
    // The per-user option store is found under these two names (shell/TipsOption).
    QApplication::setOrganizationName(QString::fromLatin1(Publisher::ProductName));
    QApplication::setApplicationName(QString::fromLatin1(Publisher::ProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(Publisher::VersionText));
    // The tips window closes before the main window exists; the program ends only when the
    // main window is unloaded.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installWidgetMessageBox();

    std::unique_ptr<MeterPanel> panel;
    MainWindowLink::setWindowHandler([&panel]() -> QWidget * { return panel.get(); });
    MainWindowLink::setShowAndLoadHandler([&panel] {
        const bool first = !panel;
        if (first)
            panel = makeMeterPanel();
        panel->Form_Load();
        if (first)
            platform::signalWhenShown(panel.get()); // start-up measurements only
    });
    StartOstrel();
    const int status = QApplication::exec();
    MainWindowLink::setWindowHandler({});
    MainWindowLink::setShowAndLoadHandler({});
    return status;
}
