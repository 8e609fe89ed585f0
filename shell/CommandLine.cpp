/*
 * Turns the program's argument list into one CommandLine value. It defines the options on a
 * QCommandLineParser and scans the raw arguments for export options before parsing. It then picks
 * the action in a fixed order: help, then version, then the first mistake found, then run or
 * export. ValueOptions gathers the value-taking options so the export scan and the mistake checks
 * share them. mistake() returns only the first problem found, or an empty string.
 */
#include "shell/CommandLine.h"

#include "shell/Publisher.h"

#include <QCommandLineParser>
#include <algorithm>
#include <array>

namespace {

// The options that take a value; the first is --data-dir, the others are the export's.
struct ValueOptions
{
    // These references bind to locals of parseCommandLine, so a ValueOptions must not outlive that
    // call.
    const QCommandLineOption &dataDir;
    const QCommandLineOption &exportCsv;
    const QCommandLineOption &antenna;
    const QCommandLineOption &band;

    // --data-dir is left out, so giving it alone never marks a run as an export.
    std::array<const QCommandLineOption *, 3> ofExport() const
    {
        return {&exportCsv, &antenna, &band};
    }
};

// Whether an argument names one of the export's options, with its value after '=' or not.
bool namesExportOption(const QString &argument, const ValueOptions &options)
{
    for (const QCommandLineOption *option : options.ofExport()) {
        for (const QString &name : option->names()) {
            // names() holds the names without dashes, so "export-csv" is checked as
            // "--export-csv".
            const QString spelled = QStringLiteral("--") + name;
            // Both "--band" and "--band=40m" match, but "--bandwidth" does not, because the
            // character after "--band" is 'w' and not '='.
            if (argument == spelled ||
                (argument.startsWith(spelled) && argument.sliced(spelled.size()).startsWith(u'=')))
                return true;
        }
    }
    return false;
}

// What is wrong with a parsed command line, in one sentence; empty when nothing is.
QString mistake(const QCommandLineParser &parser, bool parsed, const ValueOptions &options)
{
    // Qt's own message comes first, for example for an unknown option or a missing value.
    if (!parsed)
        return parser.errorText();
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("Unexpected argument '%1'.")
            .arg(parser.positionalArguments().constFirst());
    // The parser collects every occurrence of an option, so "--band a --band b" yields two values
    // and is refused.
    for (const QCommandLineOption *option :
         {&options.dataDir, &options.exportCsv, &options.antenna, &options.band}) {
        const QString name = option->names().constFirst();
        const QStringList values = parser.values(*option);
        if (values.size() > 1)
            return QStringLiteral("--%1 is given twice.").arg(name);
        // "--data-dir=" is parsed as one empty value, which is caught here.
        if (values.size() == 1 && values.constFirst().isEmpty())
            return QStringLiteral("--%1 needs a value that is not empty.").arg(name);
    }
    // The filters have no meaning without an export, so giving them alone is a mistake.
    if ((parser.isSet(options.antenna) || parser.isSet(options.band)) &&
        !parser.isSet(options.exportCsv))
        return QStringLiteral("--antenna and --band choose what --export-csv FILE writes; the "
                              "file is missing.");
    return {};
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QString::fromLatin1(Publisher::FileDescription));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and ends."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and ends."));
    const QCommandLineOption dataDir(
        QStringLiteral("data-dir"),
        QStringLiteral("Keeps the data files (settings, antennas, tips) in DIR, which is "
                       "created when missing."),
        QStringLiteral("DIR"));
    const QCommandLineOption exportCsv(
        QStringLiteral("export-csv"),
        QStringLiteral("Writes the logbook's readings to FILE as CSV and ends, without a window."),
        QStringLiteral("FILE"));
    const QCommandLineOption antenna(
        QStringLiteral("antenna"),
        QStringLiteral("With --export-csv: only the readings of this antenna."),
        QStringLiteral("NAME"));
    const QCommandLineOption band(
        QStringLiteral("band"),
        QStringLiteral("With --export-csv: only the readings of this band item."),
        QStringLiteral("ITEM"));
    parser.addOptions({help, version, dataDir, exportCsv, antenna, band});

    const ValueOptions valueOptions{dataDir, exportCsv, antenna, band};

    CommandLine line;
    const QStringList given = arguments.mid(1);
    // This runs before parsing and on the raw text, so exportAsked is set even when parsing fails.
    line.exportAsked = std::any_of(given.begin(), given.end(), [&](const QString &argument) {
        return namesExportOption(argument, valueOptions);
    });
    // A failed parse is not acted on here; --help and --version still win below.
    const bool parsed = parser.parse(arguments);
    // --help and --version answer even beside a mistake, as a person asking for help expects.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QString::fromLatin1(Publisher::ProgramName) + QLatin1Char(' ') +
                    QString::fromLatin1(Publisher::VersionText) + QLatin1Char('\n');
    } else if (const QString problem = mistake(parser, parsed, valueOptions); !problem.isEmpty()) {
        line.action = CommandLine::Action::Error;
        line.text = QString::fromLatin1(Publisher::ProgramName) + QStringLiteral(": ") + problem +
                    QStringLiteral(" Try '") + QString::fromLatin1(Publisher::ProgramName) +
                    QStringLiteral(" --help' for the options.\n");
    } else {
        // This is set for both Run and ExportCsv, and it stays empty when the option is absent.
        line.dataDir = parser.value(dataDir);
        if (parser.isSet(exportCsv)) {
            line.action = CommandLine::Action::ExportCsv;
            line.exportFile = parser.value(exportCsv);
            // An option that is not given stays nullopt, which tells it apart from a value, since
            // empty values were already rejected.
            if (parser.isSet(antenna))
                line.antenna = parser.value(antenna);
            if (parser.isSet(band))
                line.bandItem = parser.value(band);
        }
    }
    // Without --export-csv, the action stays at its default, Run.
    return line;
}
