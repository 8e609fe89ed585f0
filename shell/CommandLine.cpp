#include "shell/CommandLine.h"

#include "shell/Publisher.h"

#include <QCommandLineParser>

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
    parser.addOptions({help, version, dataDir});

    CommandLine line;
    const bool parsed = parser.parse(arguments);
    // --help and --version answer even beside a mistake, as a person asking for help expects.
    if (parser.isSet(help)) {
        line.action = CommandLine::Action::Help;
        line.text = parser.helpText();
    } else if (parser.isSet(version)) {
        line.action = CommandLine::Action::Version;
        line.text = QString::fromLatin1(Publisher::ProgramName) + QLatin1Char(' ') +
                    QString::fromLatin1(Publisher::VersionText) + QLatin1Char('\n');
    } else if (!parsed || !parser.positionalArguments().isEmpty()) {
        line.action = CommandLine::Action::Error;
        const QString what = !parsed ? parser.errorText()
                                     : QStringLiteral("Unexpected argument '%1'.")
                                           .arg(parser.positionalArguments().constFirst());
        line.text = what + QStringLiteral("\nTry '") + QString::fromLatin1(Publisher::ProgramName) +
                    QStringLiteral(" --help' for the options.\n");
    } else if (parser.isSet(dataDir) && parser.value(dataDir).isEmpty()) {
        line.action = CommandLine::Action::Error;
        line.text = QStringLiteral("--data-dir needs the name of a folder.\n");
    } else {
        line.dataDir = parser.value(dataDir);
    }
    return line;
}
