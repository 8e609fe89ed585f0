/*
 * Checks the logbook CSV export: LogbookCsvWriter writing readings into a buffer or file, and
 * exportLogbookCsv and exportReadingsCsv writing a file. Output is compared byte for byte against
 * a fixed header and rows, and names are read back through a separate RFC 4180 parser, so quoting
 * is checked without trusting the writer's own logic. Readings come from one helper with a fixed
 * UTC time, and write failures are provoked with /dev/full and a logbook in a missing folder.
 */
#include "records/LogbookCsv.h"
#include "tests/support/TestSupport.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using testing_support::TempDataDir;

namespace {

// Eight columns; every line, the header included, ends in CRLF.
const QByteArray Header =
    "frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,band_item,source\r\n";

// A small RFC 4180 reader, written apart from the writer: records of fields.
std::vector<QStringList> readCsv(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    std::vector<QStringList> records;
    QStringList record;
    QString value;
    bool quoted = false;
    // A two-state scanner: inside quotes a doubled quote is one literal quote and anything else,
    // commas and line ends included, is kept in the value.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                value += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                value += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << value;
            value.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') {
            record << value;
            value.clear();
            records.push_back(record);
            record.clear();
            ++i;
        } else {
            value += c;
        }
    }
    // EXPECTs in a helper count against the test that calls it.
    EXPECT_FALSE(quoted);
    // Anything after the last CRLF would be left here unparsed.
    EXPECT_TRUE(record.isEmpty() && value.isEmpty()) << "the last line has no line end";
    return records;
}

LogbookReading reading(const QString &antenna, const QString &band, double mhz, double swr)
{
    LogbookReading r;
    // A fixed UTC time so the taken_at column is known in advance.
    r.takenAt = QDateTime(QDate(2026, 12, 13), QTime(3, 14, 7), Qt::UTC);
    r.antenna = antenna;
    r.bandItem = band;
    r.frequencyMhz = mhz;
    r.swr = swr;
    return r;
}

// Adds each reading, then finishes, and returns the bytes the writer left in the buffer.
QByteArray written(const std::vector<LogbookReading> &readings)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    LogbookCsvWriter writer(buffer);
    for (const auto &r : readings)
        EXPECT_TRUE(writer.add(r));
    EXPECT_TRUE(writer.finish());
    return buffer.data();
}

// The numbers are the same in every locale: a German one would write "7,100".
TEST(LogbookCsvTest, NumbersWithADotAndFixedDecimals)
{
    const testing_support::ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    LogbookReading meter =
        reading(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"), 7.1, 1.5);
    meter.source = LogbookSource::Meter;
    LogbookReading matched = reading(QStringLiteral("Dipole"), QStringLiteral("X"), 1296, 1.0);
    matched.takenAt = QDateTime(); // a graph row typed in has no time
    const LogbookReading below =
        reading(QStringLiteral("Dipole"), QStringLiteral("X"), 0.1375, 0.0);
    const QByteArray csv = written({meter, matched, below});
    // Frequency gets 3 decimals (0.1375 becomes 0.138) and SWR 2. For SWR 1.5 the reflection
    // coefficient is 0.5 / 2.5 = 0.2, giving 13.98 dB return loss and 0.18 dB mismatch loss. SWR
    // 1.00 leaves return loss empty and SWR 0.00 leaves both losses empty. A null time gives an
    // empty taken_at, and the source is hand unless set to Meter.
    EXPECT_EQ(csv, Header +
                       "7.100,1.50,13.98,0.18,2026-12-13T03:14:07Z,Dipole,40 Meters Mid,meter\r\n"
                       "1296.000,1.00,,0.00,,Dipole,X,hand\r\n"
                       "0.138,0.00,,,2026-12-13T03:14:07Z,Dipole,X,hand\r\n");
}

TEST(LogbookCsvTest, NamesRoundTripWhateverTheyHold)
{
    // Quotes, commas, an embedded CRLF, non-ASCII text, edge spaces, a lone quote and formula-like
    // text must all come back unchanged.
    const QStringList names = {
        QStringLiteral("Inverted \"V\""), QStringLiteral("Yagi, 3 el"),
        QStringLiteral("Loop\r\nsecond"), QStringLiteral("Groundplane Über Dach ÆØÅ 天线"),
        QStringLiteral("  spaced  "),     QStringLiteral("\""),
        QStringLiteral("=1+2"),
    };
    std::vector<LogbookReading> readings;
    for (const QString &name : names)
        readings.push_back(reading(name, name + QStringLiteral(" band"), 14.2, 2));
    const auto records = readCsv(written(readings));
    // One header record plus one per reading, so the quoted CRLF did not split a record.
    ASSERT_EQ(records.size(), names.size() + 1);
    // trimmed() drops the header's CRLF before comparing.
    EXPECT_EQ(records[0].join(u','), QString::fromLatin1(Header.trimmed()));
    for (qsizetype i = 0; i < names.size(); ++i) {
        ASSERT_EQ(records[i + 1].size(), 8) << i;
        EXPECT_EQ(records[i + 1][5], names[i]);
        EXPECT_EQ(records[i + 1][6], names[i] + QStringLiteral(" band"));
    }
}

// A full disk must never pass for a written file.
TEST(LogbookCsvTest, WriteFailureIsReported)
{
    QFile full(QStringLiteral("/dev/full"));
    // Where /dev/full is not there, the test is skipped, or fails under CI.
    if (!full.open(QIODevice::WriteOnly))
        OSTREL_SKIP_OR_FAIL_UNDER_CI("/dev/full cannot be opened");
    LogbookCsvWriter writer(full);
    EXPECT_TRUE(writer.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2)));
    // One small row sits in the buffer, so the failure shows only at finish.
    EXPECT_FALSE(writer.finish());
    EXPECT_FALSE(writer.errorString().isEmpty());

    // Past one block the failure shows while adding, and adding stops.
    QFile again(QStringLiteral("/dev/full"));
    // Unbuffered, so writes reach the device sooner and add() itself starts failing.
    ASSERT_TRUE(again.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
    LogbookCsvWriter many(again);
    bool failed = false;
    // Stops at the first refused add, bounded at 5000 tries.
    for (int i = 0; i < 5000 && !failed; ++i)
        failed = !many.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(many.finish());
}

TEST(LogbookCsvTest, FileExportReplacesAFileOnlyWhenComplete)
{
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    ASSERT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2)));
    ASSERT_TRUE(book.add(reading(QStringLiteral("C"), QStringLiteral("B"), 7, 3)));

    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("readings.csv"));
    int count = -1;
    // An empty message means success; count gets the number of readings written, here only antenna
    // C's one.
    EXPECT_EQ(exportLogbookCsv(book, {QStringLiteral("C"), std::nullopt}, file, &count), QString());
    EXPECT_EQ(count, 1);
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // SWR 3 gives a reflection coefficient of 2 / 4 = 0.5: 6.02 dB return loss and 1.25 dB
    // mismatch loss.
    EXPECT_EQ(csv.readAll(), Header + "7.000,3.00,6.02,1.25,2026-12-13T03:14:07Z,C,B,hand\r\n");
    csv.close();

    // A logbook that cannot be read leaves the old export as it was.
    Logbook broken(data.file(QStringLiteral("missing/LOGBOOK.DB")));
    // The export's message is the logbook's own problem sentence.
    const QString message = exportLogbookCsv(broken, {}, file);
    EXPECT_EQ(broken.problem().problem, LogbookProblem::FolderMissing);
    EXPECT_EQ(message, logbookProblemSentence(broken.problem()));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_EQ(csv.readAll(), Header + "7.000,3.00,6.02,1.25,2026-12-13T03:14:07Z,C,B,hand\r\n");

    // No folder to write into: a message naming the file.
    const QString nowhere = out.filePath(QStringLiteral("no/such/folder.csv"));
    // An empty list still needs a file; the message names it, and no file is created.
    EXPECT_TRUE(exportReadingsCsv({}, nowhere).contains(QStringLiteral("folder.csv")));
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
