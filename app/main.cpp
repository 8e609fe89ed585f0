// A run starts with the tip of the day; the main window opens when the tips window closes
// (at once when tips are switched off). Closing the main window ends the program.

#include "app/CommandLineExport.h"
#include "app/MeterPanel.h"
#include "app/ProgramWindows.h"
#include "platform/MessageBox.h"
#include "platform/ui/ShownSignal.h"
#include "platform/ui/WidgetMessageBox.h"
#include "shell/CommandLine.h"
#include "shell/DataFolderStart.h"
#include "shell/Publisher.h"
#include "shell/ui/MainWindowLink.h"
#include "shell/ui/StartUp.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

int main(int argc, char **argv)
{
    // The per-user option store and data folder are found under these two names
    // (shell/TipsOption, shell/DataFolderStart).
    QCoreApplication::setOrganizationName(QString::fromLatin1(Publisher::ProductName));
    QCoreApplication::setApplicationName(QString::fromLatin1(Publisher::ProgramName));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(Publisher::VersionText));
    {
        // --help and --version need no display, so they are answered before there is one.
        const QCoreApplication console(argc, argv);
        const CommandLine early = parseCommandLine(QCoreApplication::arguments());
        if (early.action == CommandLine::Action::Help ||
            early.action == CommandLine::Action::Version) {
            std::fputs(early.text.toLocal8Bit().constData(), stdout);
            return 0;
        }
        // The logbook export needs no display either, and ends before any window exists.
        if (early.action == CommandLine::Action::Error && early.exportAsked) {
            std::fputs(early.text.toLocal8Bit().constData(), stderr);
            return 2;
        }
        if (early.action == CommandLine::Action::ExportCsv) {
            QTextStream errors(stderr);
            const platform::DataFolderChoice data = startDataFolder(early.dataDir);
            if (!data.problem.isEmpty())
                errors << data.problem << Qt::endl;
            if (data.unusable)
                return 2;
            return runLogbookExport({early.exportFile, early.antenna, early.bandItem}, errors);
        }
    }
    QApplication app(argc, argv);
    // Parsed again without the options that Qt took for itself (-platform, -style, ...).
    const CommandLine line = parseCommandLine(QApplication::arguments());
    if (line.action == CommandLine::Action::Error) {
        std::fputs(line.text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    // The desktop entry and icon of an installed program carry this name.
    QGuiApplication::setDesktopFileName(QString::fromLatin1(Publisher::DesktopId));
    const platform::DataFolderChoice data = startDataFolder(line.dataDir);
    if (!data.problem.isEmpty())
        std::fputs(qPrintable(data.problem + QLatin1Char('\n')), stderr);
    if (data.unusable)
        return 2;
    // The tips window closes before the main window exists; the program ends only when the
    // main window is unloaded.
    QApplication::setQuitOnLastWindowClosed(false);
    platform::installWidgetMessageBox();
    if (!data.problem.isEmpty())
        platform::messageBox(data.problem, QStringLiteral("Data Folder Not Created"));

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
