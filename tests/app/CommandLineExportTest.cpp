// The logbook export from the command line: the real program run as a user runs it, from a
// scratch install (its binary with a Data folder beside it). The option rules are in
// tests/shell/CommandLineTest.

#include "app/CommandLineExport.h"
#include "records/Logbook.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The program in a scratch install; the tests run it and read what it wrote.
class ExportProgram : public ::testing::Test
{
protected:
    // Each test gets a fresh temporary root holding an empty Data folder and a copy of the
    // program, so every run starts from a clean install.
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Data")));
        m_program = m_root.filePath(QStringLiteral("Ostrelsim"));
        // OSTREL_PROGRAM is a macro holding the path of the program to copy; a failed copy stops
        // the test here.
        ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_PROGRAM), m_program));
    }

    QString path(const QString &name) const { return m_root.filePath(name); }

    void addReading(const QString &antenna, const QString &band, double swr)
    {
        // Readings go straight into the install's Data/LOGBOOK.DB, the logbook the program reports
        // on in its messages.
        Logbook book(path(QStringLiteral("Data/LOGBOOK.DB")));
        LogbookReading r;
        // Every reading has the same UTC time and 7.1 MHz, so the rows differ only in antenna and
        // SWR.
        r.takenAt = QDateTime(QDate(2026, 12, 13), QTime(3, 14, 7), Qt::UTC);
        r.antenna = antenna;
        r.bandItem = band;
        r.frequencyMhz = 7.1;
        r.swr = swr;
        ASSERT_TRUE(book.add(r));
    }

    struct Run
    {
        int status = -1;
        QString out;
        QString errors;
    };
    Run run(const QStringList &arguments)
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // No display at all: the export must not need one.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With both display variables removed, the xcb platform has nothing to connect to, so the
        // run would fail if the export tried to open a window.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(m_program, arguments);
        Run result;
        // Twenty seconds at most; a hung program is killed and reported, and its status stays -1.
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        // A crash counts as status -1, never as an exit code.
        result.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        result.out = QString::fromUtf8(program.readAllStandardOutput());
        result.errors = QString::fromUtf8(program.readAllStandardError());
        return result;
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        // A missing file reads as "(none)", which matches no expected content, so the comparison
        // fails instead of passing as an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }

private:
    QTemporaryDir m_root;
    QString m_program;
};

TEST_F(ExportProgram, WritesTheFilteredReadingsWithoutAWindow)
{
    addReading(QStringLiteral("Dipole, \"Nord\""), QStringLiteral("40 Meters Mid"), 1.5);
    addReading(QStringLiteral("Yagi"), QStringLiteral("40 Meters Mid"), 2);
    const Run all = run({QStringLiteral("--export-csv"), path(QStringLiteral("all.csv"))});
    EXPECT_EQ(all.status, 0) << all.errors.toStdString();
    EXPECT_EQ(all.errors, QString());
    // Three CRLF line ends: the header plus one line for each of the two readings.
    EXPECT_EQ(read(QStringLiteral("all.csv")).count("\r\n"), 3);

    // The antenna value contains a comma and quotes, so the filter must match it whole. In the CSV
    // it appears as a quoted field with each quote doubled.
    const Run one = run({QStringLiteral("--antenna=Dipole, \"Nord\""),
                         QStringLiteral("--export-csv"), path(QStringLiteral("one.csv"))});
    EXPECT_EQ(one.status, 0) << one.errors.toStdString();
    // The losses follow from SWR 1.5: the reflection coefficient is 0.5/2.5 = 0.2, so return loss
    // is 20·log10(1/0.2) = 13.98 dB and mismatch loss is −10·log10(1 − 0.04) = 0.18 dB.
    EXPECT_EQ(read(QStringLiteral("one.csv")),
              QByteArray("frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,"
                         "band_item,source\r\n7.100,1.50,13.98,0.18,2026-12-13T03:14:07Z,"
                         "\"Dipole, \"\"Nord\"\"\",40 Meters Mid,hand\r\n"));
}

// Nothing recorded yet: a header line, and no logbook made for it.
TEST_F(ExportProgram, AnEmptyLogbookGivesTheHeaderOnly)
{
    const Run r = run({QStringLiteral("--export-csv"), path(QStringLiteral("none.csv"))});
    EXPECT_EQ(r.status, 0) << r.errors.toStdString();
    EXPECT_EQ(read(QStringLiteral("none.csv")),
              QByteArray("frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,"
                         "band_item,source\r\n"));
    // The export created no logbook: the Data folder is still empty afterwards.
    EXPECT_TRUE(QDir(path(QStringLiteral("Data"))).isEmpty());
}

TEST_F(ExportProgram, BadArgumentsOrFilesEndWithOneLineAndAFailure)
{
    addReading(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"), 1.5);
    QFile old(path(QStringLiteral("old.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();
    const struct
    {
        const char *name;
        QStringList arguments;
        // A piece of text that the single error line must contain.
        const char *says;
    } cases[] = {
        {"antenna without a file", {"--antenna", "Dipole"}, "--export-csv"},
        {"unknown option",
         {"--export-csv", path(QStringLiteral("x.csv")), "--bands", "B"},
         "'bands'"},
        {"missing value", {"--export-csv"}, "Missing value after '--export-csv'"},
        {"data folder and export",
         {"--export-csv", path(QStringLiteral("y.csv")), "stray"},
         "'stray'"},
        {"no such folder", {"--export-csv", path(QStringLiteral("none/x.csv"))}, "x.csv"},
        {"a folder as the file", {"--export-csv", path(QStringLiteral("Data"))}, "Data"},
    };
    for (const auto &c : cases) {
        const Run r = run(c.arguments);
        // Every bad run fails and writes exactly one line to standard error. That line starts with
        // the program's name and names what was wrong.
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_EQ(r.errors.count(u'\n'), 1) << c.name << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.startsWith(QStringLiteral("Ostrelsim: "))) << c.name;
    }
    EXPECT_EQ(read(QStringLiteral("old.csv")), QByteArray("kept"));
    // x.csv, named together with an unknown option, must not exist afterwards: the bad option
    // stops the run before that file is written.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.csv"))));
}

// A logbook problem ends the export with the problem's sentence alone: what the meter and the
// graph do meanwhile means nothing to a run that ends.
TEST_F(ExportProgram, ALogbookProblemFailsTheExportAndKeepsTheOldFile)
{
    const QString logbook = path(QStringLiteral("Data/LOGBOOK.DB"));
    const struct Case
    {
        const char *name;
        void (*make)(const QString &logbook);
        // How many LOGBOOK.DB.damaged-* files the case must leave in Data.
        qsizetype keptAside;
        const char *says; // %1: the logbook; %2: where the damaged file went
    } cases[] = {
        {"damaged",
         [](const QString &file) {
             QFile damaged(file);
             ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
             // A hundred copies of a line of text, so the file cannot pass as a logbook.
             damaged.write(QByteArray("garbage, not a logbook\n").repeated(100));
         },
         1,
         "Ostrelsim: The SWR logbook \"%1\" was damaged. It was kept as \"%2\", and a new, "
         "empty logbook was started in its place.\n"},
        {"a folder in its place", [](const QString &file) { ASSERT_TRUE(QDir().mkpath(file)); }, 0,
         "Ostrelsim: \"%1\" is a folder or another thing that is not a file, so the SWR "
         "logbook cannot be kept there.\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir data(path(QStringLiteral("Data")));
        // Each case starts from an empty Data folder, so a file one case set aside cannot be
        // counted in the next.
        ASSERT_TRUE(data.removeRecursively() && data.mkpath(QStringLiteral(".")));
        c.make(logbook);
        QFile old(path(QStringLiteral("out.csv")));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("kept");
        old.close();

        const Run r = run({QStringLiteral("--export-csv"), path(QStringLiteral("out.csv"))});
        // Exit status exactly 1, and out.csv keeps its old content: the export writes nothing when
        // the logbook fails.
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(read(QStringLiteral("out.csv")), QByteArray("kept"));
        // A damaged file is kept aside, never deleted.
        const QStringList aside = data.entryList({QStringLiteral("LOGBOOK.DB.damaged-*")});
        ASSERT_EQ(aside.size(), c.keptAside);
        const QString keptAs = aside.isEmpty() ? QString() : data.filePath(aside.constFirst());
        // The expected sentence uses native separators for both paths. With nothing set aside, %2
        // becomes an empty path, which the folder case's sentence does not contain.
        const QString says = QString::fromUtf8(c.says)
                                 .replace(QStringLiteral("%1"), QDir::toNativeSeparators(logbook))
                                 .replace(QStringLiteral("%2"), QDir::toNativeSeparators(keptAs));
        // Compared as std::string so that a mismatch prints both sentences in full.
        EXPECT_EQ(r.errors.toStdString(), says.toStdString());
    }
}

} // namespace
