#include "app/CommandLineExport.h"

#include "records/Logbook.h"
#include "records/LogbookCsv.h"
#include "shell/Publisher.h"

int runLogbookExport(const LogbookExportRequest &request, QTextStream &errors)
{
    Logbook book(defaultLogbookPath());
    const QString message =
        exportLogbookCsv(book, {request.antenna, request.bandItem}, request.file);
    if (!message.isEmpty()) {
        errors << Publisher::ProgramName << ": " << message << Qt::endl;
        return 1;
    }
    return 0;
}
