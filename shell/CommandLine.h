#pragma once
// The program's command line: --help, --version, --data-dir DIR and the logbook export
// (--export-csv FILE [--antenna NAME] [--band ITEM], which opens no window). Parsed by a plain
// function so that main() can answer --help and --version before it needs a display, and
// tests can read every answer without starting the program.

#include <QString>
#include <QStringList>
#include <optional>

struct CommandLine
{
    enum class Action { Run, Help, Version, ExportCsv, Error };
    Action action = Action::Run;
    QString dataDir; // --data-dir; empty when not given
    // ExportCsv: the file to write, and the antenna and band item that filter the readings.
    QString exportFile;
    std::optional<QString> antenna;
    std::optional<QString> bandItem;
    // Whether an option of the export was given, even with a mistake: such a run opens no
    // window, so its mistakes are told without a display.
    bool exportAsked = false;
    // Help and Version: the text for standard output; Error: the one-line message for
    // standard error.
    QString text;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's path first.
CommandLine parseCommandLine(const QStringList &arguments);
