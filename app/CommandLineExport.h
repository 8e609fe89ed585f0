#pragma once
// The logbook export from the command line, which opens no window:
//
//   Ostrelsim --export-csv FILE [--antenna NAME] [--band ITEM]
//
// writes the logbook's readings (all, or those of one antenna and/or band item) as CSV
// (records/LogbookCsv) and ends. Each option also takes the form --option=VALUE.

#include <QStringList>
#include <QTextStream>
#include <optional>

struct LogbookExportRequest
{
    QString file;
    std::optional<QString> antenna;
    std::optional<QString> bandItem;
};

// Whether the arguments (without the program's name) ask for the export: any of its options
// does. Then the request, or the one-line complaint about the arguments in *problem.
bool asksForLogbookExport(const QStringList &arguments);
std::optional<LogbookExportRequest> logbookExportRequest(const QStringList &arguments,
                                                         QString *problem);

// Runs the export the arguments ask for, against the Data folder's logbook; messages go to
// errors, one line each. The program's exit status: 0 when the file was written.
int runLogbookExport(const QStringList &arguments, QTextStream &errors);
