#pragma once
// The logbook export from the command line, which opens no window:
//
//   Ostrelsim --export-csv FILE [--antenna NAME] [--band ITEM]
//
// writes the logbook's readings (all, or those of one antenna and/or band item) as CSV
// (records/LogbookCsv) and ends.

#include <QString>
#include <QTextStream>
#include <optional>

struct LogbookExportRequest
{
    QString file;
    std::optional<QString> antenna;
    std::optional<QString> bandItem;
};

// Writes the export the command line asks for (shell/CommandLine reads the options), from the
// logbook of the data folder in use; messages go to errors, one line each. The program's exit
// status: 0 when the file was written.
int runLogbookExport(const LogbookExportRequest &request, QTextStream &errors);
