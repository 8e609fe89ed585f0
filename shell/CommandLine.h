#pragma once
// The program's command line: --help, --version and --data-dir DIR. Parsed by a plain
// function so that main() can answer --help and --version before it needs a display, and
// tests can read every answer without starting the program.

#include <QString>
#include <QStringList>

struct CommandLine
{
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    QString dataDir; // --data-dir; empty when not given
    // Help and Version: the text for standard output; Error: the message for standard error.
    QString text;
};

// `arguments` as QCoreApplication::arguments() gives them, the program's path first.
CommandLine parseCommandLine(const QStringList &arguments);
