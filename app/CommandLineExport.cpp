/*
 * Recognises and parses the command-line options for a logbook CSV export that runs without a
 * window, then runs it. asksForLogbookExport only checks whether any argument names one of the
 * three options. logbookExportRequest then requires every argument to be one of them, each given
 * once with a non-empty value. runLogbookExport turns a failed parse into a usage line and status
 * 2, and a failed export into status 1.
 */
#include "app/CommandLineExport.h"

#include "records/Logbook.h"
#include "records/LogbookCsv.h"
#include "shell/Publisher.h"

#include <array>

namespace {

// An option's index here is also its slot in the parsed values: 0 is the output file, 1 the
// antenna, 2 the band item.
const std::array<QString, 3> Options = {QStringLiteral("--export-csv"), QStringLiteral("--antenna"),
                                        QStringLiteral("--band")};

// The option an argument names ("--band" or "--band=..."), or -1.
int optionOf(const QString &argument)
{
    for (int i = 0; i < int(Options.size()); ++i) {
        // A longer argument must continue with '=' to match, so "--bandwidth" matches no option.
        if (argument == Options[i] || argument.startsWith(Options[i] + QLatin1Char('=')))
            return i;
    }
    return -1;
}

} // namespace

bool asksForLogbookExport(const QStringList &arguments)
{
    for (const QString &argument : arguments) {
        if (optionOf(argument) >= 0)
            return true;
    }
    return false;
}

std::optional<LogbookExportRequest> logbookExportRequest(const QStringList &arguments,
                                                         QString *problem)
{
    std::array<std::optional<QString>, 3> values;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        const int option = optionOf(argument);
        if (option < 0) {
            *problem = QStringLiteral("unknown argument \"%1\"").arg(argument);
            return std::nullopt;
        }
        const QString &name = Options[option];
        QString value;
        // An argument longer than the option name is the "--option=value" form, so the value
        // starts after the '='. "--band=" yields an empty value, which is rejected below.
        if (argument.size() > name.size()) {
            value = argument.mid(name.size() + 1);
        } else if (i + 1 < arguments.size() && optionOf(arguments[i + 1]) < 0) {
            value = arguments[++i];
        } else {
            *problem = QStringLiteral("%1 needs a value").arg(name);
            return std::nullopt;
        }
        if (value.isEmpty()) {
            *problem = QStringLiteral("%1 needs a value that is not empty").arg(name);
            return std::nullopt;
        }
        if (values[option]) {
            *problem = QStringLiteral("%1 is given twice").arg(name);
            return std::nullopt;
        }
        values[option] = value;
    }
    // Antenna and band filters alone are refused; the output file is required.
    if (!values[0]) {
        *problem = QStringLiteral("--antenna and --band choose what --export-csv FILE writes; "
                                  "the file is missing");
        return std::nullopt;
    }
    return LogbookExportRequest{*values[0], values[1], values[2]};
}

int runLogbookExport(const QStringList &arguments, QTextStream &errors)
{
    QString problem;
    const auto request = logbookExportRequest(arguments, &problem);
    if (!request) {
        errors << Publisher::ProgramName << ": " << problem << " (usage: " << Publisher::ProgramName
               << " --export-csv FILE [--antenna NAME] [--band ITEM])" << Qt::endl;
        // Status 2 marks bad arguments, kept apart from 1 for a failed export.
        return 2;
    }
    Logbook book(defaultLogbookPath());
    const QString message =
        exportLogbookCsv(book, {request->antenna, request->bandItem}, request->file);
    // The export reports failure as a non-empty message; an empty one means success.
    if (!message.isEmpty()) {
        errors << Publisher::ProgramName << ": " << message << Qt::endl;
        return 1;
    }
    return 0;
}
