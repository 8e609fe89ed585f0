// The logbook export from the command line: the argument rules, and the real program run as a
// user runs it, from a scratch install (its binary with a Data folder beside it).

#include "app/CommandLineExport.h"
#include "records/Logbook.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CommandLineExportTest, ArgumentsMakeARequestOrOneComplaint)
{
    const struct
    {
        const char *name;
        QStringList arguments;
        const char *file;    // empty: refused
        const char *antenna; // nullptr: no filter
        const char *band;
    } cases[] = {
        {"file only", {"--export-csv", "out.csv"}, "out.csv", nullptr, nullptr},
        {"both filters",
         {"--band", "40 Meters Mid", "--export-csv", "a b.csv", "--antenna", "Dipole \"N\""},
         "a b.csv",
         "Dipole \"N\"",
         "40 Meters Mid"},
        {"equals form", {"--export-csv=x.csv", "--antenna=-odd-"}, "x.csv", "-odd-", nullptr},
        {"value after equals with equals", {"--export-csv=a=b.csv"}, "a=b.csv", nullptr, nullptr},
        {"antenna without file", {"--antenna", "Dipole"}, "", nullptr, nullptr},
        {"missing value", {"--export-csv"}, "", nullptr, nullptr},
        {"option as value", {"--export-csv", "--band", "X"}, "", nullptr, nullptr},
        {"empty value", {"--export-csv", ""}, "", nullptr, nullptr},
        {"empty after equals", {"--export-csv=x.csv", "--band="}, "", nullptr, nullptr},
        {"twice", {"--export-csv", "a", "--export-csv", "b"}, "", nullptr, nullptr},
        {"unknown option", {"--export-csv", "a", "--colour"}, "", nullptr, nullptr},
        {"stray word", {"--export-csv", "a", "b"}, "", nullptr, nullptr},
    };
    for (const auto &c : cases) {
        EXPECT_TRUE(asksForLogbookExport(c.arguments)) << c.name;
        QString problem;
        const auto request = logbookExportRequest(c.arguments, &problem);
        if (!*c.file) {
            EXPECT_FALSE(request) << c.name;
            EXPECT_FALSE(problem.isEmpty()) << c.name;
            EXPECT_FALSE(problem.contains(u'\n')) << c.name;
            continue;
        }
        ASSERT_TRUE(request) << c.name << ": " << problem.toStdString();
        EXPECT_EQ(request->file, QString::fromUtf8(c.file)) << c.name;
        EXPECT_EQ(request->antenna,
                  c.antenna ? std::optional(QString::fromUtf8(c.antenna)) : std::nullopt)
            << c.name;
        EXPECT_EQ(request->bandItem,
                  c.band ? std::optional(QString::fromUtf8(c.band)) : std::nullopt)
            << c.name;
    }
    EXPECT_FALSE(asksForLogbookExport({}));
    EXPECT_FALSE(asksForLogbookExport({QStringLiteral("-platform"), QStringLiteral("xcb")}));
    EXPECT_FALSE(asksForLogbookExport({QStringLiteral("--export-csvfile")}));
}

// The program in a scratch install; the tests run it and read what it wrote.
class ExportProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Data")));
        m_program = m_root.filePath(QStringLiteral("Ostrelsim"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(OSTREL_PROGRAM), m_program));
    }

    QString path(const QString &name) const { return m_root.filePath(name); }

    void addReading(const QString &antenna, const QString &band, double swr)
    {
        Logbook book(path(QStringLiteral("Data/LOGBOOK.DB")));
        LogbookReading r;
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
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.setProcessEnvironment(environment);
        program.start(m_program, arguments);
        Run result;
        if (!program.waitForFinished(20000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end";
            return result;
        }
        result.status = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        result.out = QString::fromUtf8(program.readAllStandardOutput());
        result.errors = QString::fromUtf8(program.readAllStandardError());
        return result;
    }

    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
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
    EXPECT_EQ(read(QStringLiteral("all.csv")).count("\r\n"), 3);

    const Run one = run({QStringLiteral("--antenna=Dipole, \"Nord\""),
                         QStringLiteral("--export-csv"), path(QStringLiteral("one.csv"))});
    EXPECT_EQ(one.status, 0) << one.errors.toStdString();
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
        const char *says;
    } cases[] = {
        {"antenna without a file", {"--antenna", "Dipole"}, "--export-csv"},
        {"unknown option",
         {"--export-csv", path(QStringLiteral("x.csv")), "--bands", "B"},
         "--bands"},
        {"missing value", {"--export-csv"}, "needs a value"},
        {"no such folder", {"--export-csv", path(QStringLiteral("none/x.csv"))}, "x.csv"},
        {"a folder as the file", {"--export-csv", path(QStringLiteral("Data"))}, "Data"},
    };
    for (const auto &c : cases) {
        const Run r = run(c.arguments);
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_EQ(r.errors.count(u'\n'), 1) << c.name << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.contains(QString::fromUtf8(c.says)))
            << c.name << ": " << r.errors.toStdString();
        EXPECT_TRUE(r.errors.startsWith(QStringLiteral("Ostrelsim: "))) << c.name;
    }
    EXPECT_EQ(read(QStringLiteral("old.csv")), QByteArray("kept"));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("x.csv"))));
}

TEST_F(ExportProgram, ALogbookProblemFailsTheExportAndKeepsTheOldFile)
{
    QFile damaged(path(QStringLiteral("Data/LOGBOOK.DB")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray("garbage, not a logbook\n").repeated(100));
    damaged.close();
    QFile old(path(QStringLiteral("out.csv")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("kept");
    old.close();

    const Run r = run({QStringLiteral("--export-csv"), path(QStringLiteral("out.csv"))});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.errors.contains(QStringLiteral("damaged"))) << r.errors.toStdString();
    EXPECT_EQ(r.errors.count(u'\n'), 1) << r.errors.toStdString();
    EXPECT_EQ(read(QStringLiteral("out.csv")), QByteArray("kept"));
    // The damaged file is kept aside, never deleted.
    const QStringList aside =
        QDir(path(QStringLiteral("Data"))).entryList({QStringLiteral("LOGBOOK.DB.damaged-*")});
    EXPECT_EQ(aside.size(), 1);
}

} // namespace
