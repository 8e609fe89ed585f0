// The SWR logbook on real SQLite files in temporary folders.

#include "records/Logbook.h"
#include "tests/support/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

using testing_support::TempDataDir;

namespace {

// Noon of a local day, days before today: far from any day boundary in every time zone.
QDateTime localNoon(int daysAgo, int minute = 0)
{
    return QDateTime(QDate::currentDate().addDays(-daysAgo), QTime(12, minute), Qt::LocalTime)
        .toUTC();
}

LogbookReading reading(const QString &antenna, const QString &band, double mhz, double swr,
                       const QDateTime &at, LogbookSource source = LogbookSource::Hand)
{
    LogbookReading r;
    r.takenAt = at;
    r.antenna = antenna;
    r.bandItem = band;
    r.frequencyMhz = mhz;
    r.swr = swr;
    r.source = source;
    if (source == LogbookSource::Meter) {
        r.forwardWatts = 100;
        r.reflectedWatts = 11.1;
    }
    return r;
}

// Counts the problem reports of one logbook.
struct ProblemLog
{
    explicit ProblemLog(Logbook &book)
    {
        // The lambda keeps `this`, so reports pile up in this object for as long as the handler
        // stays installed. A test that sets its own handler afterwards must push into `reports`
        // itself.
        book.setProblemHandler([this](const LogbookProblemReport &r) { reports.push_back(r); });
    }
    // What was told, for a failure message.
    std::string told() const
    {
        // One line per report, in the order they were told. The string is empty when nothing was
        // reported, which keeps a passing expectation's message blank.
        std::string text;
        for (const auto &r : reports)
            text += logbookProblemText(r).toStdString() + "\n";
        return text;
    }
    std::vector<LogbookProblemReport> reports;
};

// Collects Qt's warnings while it lives (Qt SQL warns of a connection misused).
class QtWarnings
{
public:
    // The previous handler is remembered so the destructor can put it back. Copying is deleted so
    // that restore happens once per installation.
    QtWarnings() { m_previous = qInstallMessageHandler(&QtWarnings::collect); }
    ~QtWarnings() { qInstallMessageHandler(m_previous); }
    QtWarnings(const QtWarnings &) = delete;
    QtWarnings &operator=(const QtWarnings &) = delete;
    // A function-local static shared by every instance and kept between tests, so a test clears it
    // before it starts collecting.
    static QStringList &seen()
    {
        static QStringList messages;
        return messages;
    }

private:
    // Only warnings, criticals and fatals are kept; debug and info messages pass unrecorded.
    static void collect(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            seen() << message;
    }
    QtMessageHandler m_previous = nullptr;
};

// Counts rows through a separate connection named "count", independent of any Logbook's own.
// Returns -1 when the file cannot be opened or holds no readings table to count.
int rowCount(const QString &file)
{
    int count = -1;
    {
        // The handle and query live only in this inner block, so no handle on the connection
        // remains when removeDatabase runs; a remaining one makes Qt warn that the connection is
        // still in use.
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
        db.setDatabaseName(file);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(QStringLiteral("SELECT count(*) FROM readings")) && query.next())
                count = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("count"));
    return count;
}

// Runs raw SQL against the file on a separate connection named "sql", scoped the same way as
// rowCount. Each statement must succeed, and a failure names the statement.
void runSql(const QString &file, const QStringList &statements)
{
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("sql"));
        db.setDatabaseName(file);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        for (const QString &statement : statements)
            ASSERT_TRUE(query.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("sql"));
}

// A logbook costs the start nothing, and nothing is made before there is a reading to keep.
TEST(LogbookTest, NoFileBeforeTheFirstReading)
{
    // The logbook only resolves its path here. Queries on a file that does not exist yet answer
    // empty, forEachReading reports success with zero visits, and the book still counts as usable.
    TempDataDir data(false);
    {
        Logbook book(defaultLogbookPath());
        EXPECT_EQ(book.path(), data.file(QStringLiteral("LOGBOOK.DB")));
        EXPECT_TRUE(QDir(data.path()).isEmpty());
        const QString antenna = QStringLiteral("A");
        const QString band = QStringLiteral("B");
        EXPECT_TRUE(book.sessions(antenna, band).empty());
        EXPECT_TRUE(book.readings(antenna, band, QDate::currentDate()).empty());
        EXPECT_TRUE(book.latestPerFrequency(antenna, band).empty());
        int visits = 0;
        EXPECT_TRUE(book.forEachReading({}, [&visits](const LogbookReading &) {
            ++visits;
            return true;
        }));
        EXPECT_EQ(visits, 0);
        EXPECT_TRUE(book.usable());
    }
    // Nothing is made even after the book is destroyed, and no Qt SQL connection is left
    // registered behind it.
    EXPECT_TRUE(QDir(data.path()).isEmpty());
    EXPECT_TRUE(QSqlDatabase::connectionNames().isEmpty());
}

// Sessions are local days, newest first; a session's readings come back as they were added;
// other antennas and band items never mix in.
TEST(LogbookTest, ReadingsComeBackPerAntennaBandAndDay)
{
    TempDataDir data(false);
    // Quotes, a comma and a non-ASCII letter in the name check that it is stored and matched back
    // unchanged.
    const QString antenna = QStringLiteral("Dipole \"Nord\", Gärten");
    const QString band = QStringLiteral("40 Meters Mid");
    {
        Logbook book(defaultLogbookPath());
        ProblemLog problems(book);
        // The time is 700 ms past 12:01:00, yet the reading comes back as 12:01:00 exactly: the
        // milliseconds are dropped, not rounded up to the next second.
        QDateTime withMs = localNoon(7, 1).addMSecs(700);
        // An SWR of 1.456 is kept to two decimals and reads back as 1.46.
        ASSERT_TRUE(book.add(reading(antenna, band, 7.1, 1.456, withMs, LogbookSource::Meter)));
        ASSERT_TRUE(book.add(reading(antenna, band, 7.15, 1.3, localNoon(7, 2))));
        // Today's reading gives the newer session. The two readings after it go to another band
        // item and another antenna three days back, so that day stays empty for this antenna and
        // band.
        ASSERT_TRUE(book.add(reading(antenna, band, 7.1, 1.2, localNoon(0, 1))));
        ASSERT_TRUE(
            book.add(reading(antenna, QStringLiteral("40 Meters Low"), 7.0, 2.0, localNoon(3))));
        ASSERT_TRUE(book.add(reading(QStringLiteral("Yagi"), band, 7.1, 3.0, localNoon(3))));
        EXPECT_TRUE(problems.reports.empty()) << problems.told();
    }
    // A new run on the same file.
    Logbook book(defaultLogbookPath());
    // Expected order: today with one reading first, then seven days ago with two.
    const auto sessions = book.sessions(antenna, band);
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].day, QDate::currentDate());
    EXPECT_EQ(sessions[0].readings, 1);
    EXPECT_EQ(sessions[1].day, QDate::currentDate().addDays(-7));
    EXPECT_EQ(sessions[1].readings, 2);

    const auto week = book.readings(antenna, band, sessions[1].day);
    ASSERT_EQ(week.size(), 2u);
    EXPECT_EQ(week[0].takenAt, localNoon(7, 1).addSecs(0)); // to the second
    EXPECT_EQ(week[0].takenAt.timeSpec(), Qt::UTC);
    EXPECT_EQ(week[0].antenna, antenna);
    EXPECT_EQ(week[0].bandItem, band);
    EXPECT_DOUBLE_EQ(week[0].frequencyMhz, 7.1);
    EXPECT_DOUBLE_EQ(week[0].swr, 1.46); // two decimals
    EXPECT_EQ(week[0].source, LogbookSource::Meter);
    EXPECT_EQ(week[0].forwardWatts, 100.0);
    EXPECT_EQ(week[0].reflectedWatts, 11.1);
    EXPECT_EQ(week[1].source, LogbookSource::Hand);
    EXPECT_FALSE(week[1].forwardWatts);
    EXPECT_FALSE(week[1].reflectedWatts);
    EXPECT_TRUE(book.readings(antenna, band, QDate::currentDate().addDays(-3)).empty());

    // One entry per frequency, in ascending frequency. 7.1 MHz has 1.46 from last week and 1.2
    // from today, and the newer one wins.
    const auto latest = book.latestPerFrequency(antenna, band);
    ASSERT_EQ(latest.size(), 2u);
    EXPECT_DOUBLE_EQ(latest[0].frequencyMhz, 7.1);
    EXPECT_DOUBLE_EQ(latest[0].swr, 1.2); // today's, not last week's
    EXPECT_DOUBLE_EQ(latest[1].frequencyMhz, 7.15);
    EXPECT_DOUBLE_EQ(latest[1].swr, 1.3);
    // A lowercase "dipole" finds nothing, so antenna matching is case-sensitive.
    EXPECT_TRUE(book.sessions(QStringLiteral("dipole"), band).empty()); // names are exact
}

// Two readings of one frequency in the same second: the one added last is the latest.
TEST(LogbookTest, LatestOfTheSameSecondIsTheOneAddedLast)
{
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    // All three readings share one timestamp, so only the order of adding can decide; 1.7 went in
    // last.
    const QDateTime at = localNoon(1);
    for (double swr : {1.9, 1.5, 1.7})
        ASSERT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 14.2, swr, at)));
    const auto latest = book.latestPerFrequency(QStringLiteral("A"), QStringLiteral("B"));
    ASSERT_EQ(latest.size(), 1u);
    EXPECT_DOUBLE_EQ(latest[0].swr, 1.7);
}

TEST(LogbookTest, ForEachReadingFiltersByAntennaAndBand)
{
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    // minute++ gives AX 12:00, AY 12:01, BX 12:02 and BY 12:03, which fixes the oldest-first order
    // in the expected lists.
    int minute = 0;
    for (const char *antenna : {"A", "B"})
        for (const char *band : {"X", "Y"})
            ASSERT_TRUE(book.add(reading(QString::fromLatin1(antenna), QString::fromLatin1(band),
                                         7.0, 1.5, localNoon(2, minute++))));
    // A Filter is built as {antenna, band}, and nullopt in either place matches every value. An
    // antenna never written gives no visits while the call still returns true.
    const struct
    {
        const char *name;
        Logbook::Filter filter;
        QStringList expected; // antenna + band, oldest first
    } cases[] = {
        {"all", {}, {"AX", "AY", "BX", "BY"}},
        {"antenna", {QStringLiteral("B"), std::nullopt}, {"BX", "BY"}},
        {"band", {std::nullopt, QStringLiteral("Y")}, {"AY", "BY"}},
        {"both", {QStringLiteral("A"), QStringLiteral("Y")}, {"AY"}},
        {"unknown", {QStringLiteral("C"), std::nullopt}, {}},
    };
    for (const auto &c : cases) {
        QStringList seen;
        EXPECT_TRUE(book.forEachReading(c.filter, [&seen](const LogbookReading &r) {
            seen << r.antenna + r.bandItem;
            return true;
        })) << c.name;
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    int visits = 0;
    // A callback returning false stops the walk. The first visit returns 1 < 2 (true) and the
    // second 2 < 2 (false), so there are exactly two visits, and forEachReading still returns true
    // when stopped early.
    EXPECT_TRUE(
        book.forEachReading({}, [&visits](const LogbookReading &) { return ++visits < 2; }));
    EXPECT_EQ(visits, 2);
}

TEST(LogbookTest, RefusesReadingsThatAreNoReadings)
{
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    ProblemLog problems(book);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const LogbookReading good = reading(QStringLiteral("A"), QStringLiteral("B"), 7.0, 1.5, now);
    // Four copies of a good reading, each broken one way: no time, NaN SWR, infinite frequency,
    // empty band item. Each is refused without a problem report and without a row, so only two
    // rows exist at the end.
    std::vector<LogbookReading> bad(4, good);
    bad[0].takenAt = QDateTime();
    bad[1].swr = std::numeric_limits<double>::quiet_NaN();
    bad[2].frequencyMhz = std::numeric_limits<double>::infinity();
    bad[3].bandItem.clear();
    for (const auto &r : bad)
        EXPECT_FALSE(book.add(r));
    EXPECT_TRUE(book.add(good));
    // An entry made before any antenna was named is still kept, and found again.
    LogbookReading unnamed = good;
    // An empty antenna is accepted, unlike an empty band item, and the empty name then works as a
    // query key.
    unnamed.antenna.clear();
    EXPECT_TRUE(book.add(unnamed));
    EXPECT_EQ(book.latestPerFrequency(QString(), QStringLiteral("B")).size(), 1u);
    EXPECT_EQ(rowCount(book.path()), 2);
    EXPECT_TRUE(problems.reports.empty()) << problems.told();
}

// What a person sees who opens the file with the sqlite3 shell.
TEST(LogbookTest, SchemaAsTheSqliteShellShowsIt)
{
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty())
        OSTREL_SKIP_OR_FAIL_UNDER_CI("the sqlite3 shell is not installed");
    TempDataDir data(false);
    {
        Logbook book(defaultLogbookPath());
        // A fixed UTC time makes the stored row predictable: it is written as
        // 2026-12-13T03:14:07Z.
        LogbookReading r =
            reading(QStringLiteral("Dipole"), QStringLiteral("40 Meters Mid"), 7.1, 1.5,
                    QDateTime(QDate(2026, 12, 13), QTime(3, 14, 7), Qt::UTC), LogbookSource::Meter);
        ASSERT_TRUE(book.add(r));
    }
    QProcess sqlite;
    // The sqlite3 shell takes the database file, then runs each further argument as a command in
    // order: schema, user_version, journal_mode, then the rows.
    sqlite.start(shell,
                 {data.file(QStringLiteral("LOGBOOK.DB")), QStringLiteral(".schema"),
                  QStringLiteral("PRAGMA user_version"), QStringLiteral("PRAGMA journal_mode"),
                  QStringLiteral("SELECT * FROM readings")});
    ASSERT_TRUE(sqlite.waitForFinished(10000));
    const QString out = QString::fromUtf8(sqlite.readAllStandardOutput());
    EXPECT_TRUE(out.contains(QStringLiteral("CREATE TABLE readings(id INTEGER PRIMARY KEY, "
                                            "taken_at TEXT NOT NULL, antenna TEXT NOT NULL")))
        << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral(
        "CREATE INDEX readings_by_antenna_band ON readings(antenna, band_item, taken_at);")))
        << out.toStdString();
    // user_version 1 and journal mode wal, each on its own line right after the schema output.
    EXPECT_TRUE(out.contains(QStringLiteral("\n1\nwal\n"))) << out.toStdString();
    // Columns as stored: id 1, the ISO time with Z, antenna, band item, frequency, SWR, forward
    // and reflected watts, and the source as the word meter.
    EXPECT_TRUE(out.contains(
        QStringLiteral("1|2026-12-13T03:14:07Z|Dipole|40 Meters Mid|7.1|1.5|100.0|11.1|meter")))
        << out.toStdString();
}

// Problems that stop the logbook: told once, every later call does nothing, nothing of what
// is there is changed, and no folder or file is made.
TEST(LogbookTest, UnusableLogbookIsToldOnceAndLeftAsItIs)
{
    const struct
    {
        const char *name;
        LogbookProblem problem;
        // Each case builds its scene inside a fresh temporary folder, whose path arrives with a
        // trailing slash, and returns where the logbook is to look. In the missing-folder case the
        // Data subfolder never exists and must still be absent afterwards.
        std::function<QString(const QString &dir)> prepare; // returns the logbook's path
    } cases[] = {
        {"folder in its place", LogbookProblem::NotAFile,
         [](const QString &dir) {
             // A non-empty directory named like the logbook stands where the file should be.
             QDir(dir).mkpath(QStringLiteral("LOGBOOK.DB/inside"));
             return dir + QStringLiteral("LOGBOOK.DB");
         }},
        {"missing Data folder", LogbookProblem::FolderMissing,
         [](const QString &dir) { return dir + QStringLiteral("Data/LOGBOOK.DB"); }},
        {"newer version", LogbookProblem::NewerVersion,
         [](const QString &dir) {
             const QString file = dir + QStringLiteral("LOGBOOK.DB");
             {
                 // A real logbook is written first, then its user_version is raised from the 1
                 // this logbook writes to 2.
                 Logbook book(file);
                 book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(1)));
             }
             runSql(file, {QStringLiteral("PRAGMA user_version = 2")});
             return file;
         }},
        {"another program's database", LogbookProblem::NotALogbook,
         [](const QString &dir) {
             const QString file = dir + QStringLiteral("LOGBOOK.DB");
             // A valid SQLite database that has no readings table.
             runSql(file, {QStringLiteral("CREATE TABLE contacts(call TEXT)")});
             return file;
         }},
    };
    for (const auto &c : cases) {
        QTemporaryDir dir;
        const QString path = c.prepare(dir.path() + QLatin1Char('/'));
        // The folder listing and the file's bytes are captured before the logbook opens, to prove
        // afterwards that nothing was added or changed. Where the path is no readable file, the
        // bytes stay empty and the byte check is skipped.
        const auto before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        QFile file(path);
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        file.close();

        Logbook book(path);
        ProblemLog problems(book);
        // Every call below fails or answers empty, yet only one report is made, and book.problem()
        // still holds that problem afterwards.
        EXPECT_FALSE(
            book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))))
            << c.name;
        EXPECT_TRUE(book.sessions(QStringLiteral("A"), QStringLiteral("B")).empty()) << c.name;
        EXPECT_TRUE(book.latestPerFrequency(QStringLiteral("A"), QStringLiteral("B")).empty());
        EXPECT_FALSE(book.forEachReading({}, [](const LogbookReading &) { return true; }));
        EXPECT_FALSE(
            book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))));
        EXPECT_FALSE(book.usable()) << c.name;
        ASSERT_EQ(problems.reports.size(), 1u) << c.name;
        EXPECT_EQ(problems.reports[0].problem, c.problem) << c.name;
        EXPECT_EQ(book.problem().problem, c.problem) << c.name;
        EXPECT_FALSE(logbookProblemText(problems.reports[0]).isEmpty()) << c.name;

        EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before)
            << c.name;
        if (file.open(QIODevice::ReadOnly)) {
            EXPECT_EQ(file.readAll(), bytes) << c.name;
        }
    }
}

// Garbage where the logbook should be: kept under a new name beside it, byte for byte, with
// the name of an earlier damaged file left to that file, and a new logbook takes its place.
TEST(LogbookTest, DamagedFileIsSetAsideAndANewLogbookStarted)
{
    TempDataDir data(false);
    // 6000 bytes of text that SQLite cannot read as a database.
    const QByteArray garbage = QByteArray("this is no database\n").repeated(300);
    data.write(QStringLiteral("LOGBOOK.DB"), garbage);
    // A stale journal beside the garbage must move with it under the matching -wal name rather
    // than reach the new logbook.
    data.write(QStringLiteral("LOGBOOK.DB-wal"), QByteArray("stale journal"));
    // Earlier damaged files under the names this second and the next would give.
    const QDateTime now = QDateTime::currentDateTime();
    // Damaged-file names are stamped to the second, so this second and the next two are taken in
    // advance. The clock may tick before the move, and the chosen name must still be one not used
    // before.
    QStringList earlier;
    for (int s = 0; s <= 2; ++s) {
        earlier << QStringLiteral("LOGBOOK.DB.damaged-") +
                       now.addSecs(s).toString(QStringLiteral("yyyyMMdd-HHmmss"));
        data.write(earlier.back(), QByteArray("earlier"));
    }

    // seen() is shared, so it is cleared before collecting; the test ends by expecting no Qt
    // warning at all.
    QtWarnings::seen().clear();
    QtWarnings warnings;
    Logbook book(defaultLogbookPath());
    // The handler set next replaces this ProblemLog's own and pushes into its list. Inside it, the
    // fresh logbook is already usable, so the reading added there counts with the two added below:
    // three rows in all.
    ProblemLog problems(book);
    // The message box that tells it runs an event loop, in which the graph may ask again.
    book.setProblemHandler([&](const LogbookProblemReport &r) {
        problems.reports.push_back(r);
        EXPECT_TRUE(book.usable());
        EXPECT_EQ(book.sessions(QStringLiteral("A"), QStringLiteral("B")).size(), 0u);
        EXPECT_TRUE(
            book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))));
    });
    ASSERT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))));
    ASSERT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))));
    EXPECT_TRUE(book.usable());
    ASSERT_EQ(problems.reports.size(), 1u);
    const LogbookProblemReport &told = problems.reports[0];
    EXPECT_EQ(told.problem, LogbookProblem::MovedAside);
    // movedTo is a full path beside the logbook, starting with the damaged- prefix.
    EXPECT_TRUE(told.movedTo.startsWith(data.file(QStringLiteral("LOGBOOK.DB.damaged-"))));
    for (const QString &name : earlier) {
        EXPECT_NE(told.movedTo, data.file(name));
        EXPECT_EQ(data.read(name), QByteArray("earlier"));
    }
    EXPECT_EQ(data.read(QFileInfo(told.movedTo).fileName()), garbage);
    EXPECT_EQ(data.read(QFileInfo(told.movedTo).fileName() + QStringLiteral("-wal")),
              QByteArray("stale journal"))
        << QDir(data.path()).entryList(QDir::Files).join(u' ').toStdString();
    // The message shows the moved file's path in the platform's own separators.
    EXPECT_TRUE(logbookProblemText(told).contains(QDir::toNativeSeparators(told.movedTo)));
    EXPECT_EQ(rowCount(book.path()), 3);
    EXPECT_TRUE(QtWarnings::seen().isEmpty()) << QtWarnings::seen().join(u'\n').toStdString();
}

// Damage that shows only while a reading is written: the file is set aside as at the start,
// and the reading that found it goes into the new logbook instead of being lost.
TEST(LogbookTest, DamageFoundWhileWritingKeepsThatReading)
{
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    ProblemLog problems(book);
    ASSERT_TRUE(
        book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7.1, 1.5, localNoon(1))));
    // Everything into the file itself, then the file overwritten in place behind the open
    // logbook's back, as a disk or another program might.
    runSql(book.path(), {QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")});
    // The checkpoint first copies everything from the WAL into the main file and truncates the
    // WAL, so overwriting the main file leaves the first reading only in the garbage. Garbage of
    // the same size keeps the damage from showing as a change in size.
    const QByteArray garbage(int(QFileInfo(book.path()).size()), 'x');
    data.write(QStringLiteral("LOGBOOK.DB"), garbage);

    // This add meets the garbage, sets the file aside and still succeeds. The new logbook then
    // holds only this 7.2 MHz reading, while the earlier one stays inside the damaged file.
    EXPECT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7.2, 1.6, localNoon(0))))
        << problems.told();
    ASSERT_EQ(problems.reports.size(), 1u) << problems.told();
    EXPECT_EQ(problems.reports[0].problem, LogbookProblem::MovedAside);
    EXPECT_EQ(data.read(QFileInfo(problems.reports[0].movedTo).fileName()), garbage);
    const std::vector<LogbookReading> kept =
        book.readings(QStringLiteral("A"), QStringLiteral("B"), localNoon(0).date());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_DOUBLE_EQ(kept[0].frequencyMhz, 7.2);
    EXPECT_EQ(rowCount(book.path()), 1);
}

TEST(LogbookTest, ReadOnlyFileOrFolderIsToldOnceAndLeftAsItIs)
{
    OSTREL_RUN_UNPRIVILEGED();
    // Two passes: an existing logbook made read-only inside a read-only folder, and no logbook at
    // all in a read-only folder.
    for (const bool existing : {true, false}) {
        TempDataDir data(false);
        if (existing) {
            Logbook book(defaultLogbookPath());
            ASSERT_TRUE(
                book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(1))));
        }
        const auto before = QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        const QByteArray bytes = existing ? data.read(QStringLiteral("LOGBOOK.DB")) : QByteArray();
        if (existing) {
            // Read for owner and group only, with no write bits.
            ASSERT_TRUE(QFile::setPermissions(data.file(QStringLiteral("LOGBOOK.DB")),
                                              QFile::ReadOwner | QFile::ReadGroup));
        }
        testing_support::ReadOnlyFolder readOnly(data.path());
        {
            Logbook book(defaultLogbookPath());
            ProblemLog problems(book);
            // Both adds fail, yet only one NotWritable report is made.
            for (int i = 0; i < 2; ++i)
                EXPECT_FALSE(book.add(
                    reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2, localNoon(0))));
            ASSERT_EQ(problems.reports.size(), 1u) << existing;
            EXPECT_EQ(problems.reports[0].problem, LogbookProblem::NotWritable) << existing;
        }
        EXPECT_EQ(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
        if (existing) {
            EXPECT_EQ(data.read(QStringLiteral("LOGBOOK.DB")), bytes);
        }
    }
}

// A small file system of its own, mounted for the test (root only) and unmounted after it.
class SmallFileSystem
{
public:
    // Mounts a 1 MiB tmpfs over the path, and m_mounted records whether mount returned 0. Only
    // then does the destructor unmount, and copying is deleted so that happens once.
    explicit SmallFileSystem(const QString &path) : m_path(path.toLocal8Bit())
    {
        m_mounted = ::mount("ostrel-logbook-full", m_path.constData(), "tmpfs", 0,
                            "size=1m,mode=0755") == 0;
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount(m_path.constData());
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;
    bool mounted() const { return m_mounted; }

private:
    QByteArray m_path;
    bool m_mounted = false;
};

// The disk fills up while readings go in: told once, and every reading kept before is there.
TEST(LogbookTest, FullDiskIsToldOnceAndKeepsWhatWasWritten)
{
    if (geteuid() != 0)
        OSTREL_SKIP_OR_FAIL_UNDER_CI("a small file system for the test needs root to mount");
    QTemporaryDir dir;
    SmallFileSystem disk(dir.path());
    if (!disk.mounted())
        OSTREL_SKIP_OR_FAIL_UNDER_CI("could not mount a tmpfs");
    const QString path = dir.filePath(QStringLiteral("LOGBOOK.DB"));
    int kept = 0;
    {
        Logbook book(path);
        ProblemLog problems(book);
        // An antenna and a band of 200 characters each make every row large, so the 1 MiB fills
        // well before the cap of 100000 readings.
        LogbookReading r = reading(QString(200, u'A'), QString(200, u'B'), 7, 2, localNoon(0));
        while (kept < 100000 && book.add(r))
            ++kept;
        EXPECT_GT(kept, 10);
        // After the first failed add, further adds keep failing, the book turns unusable, and
        // exactly one DiskFull report is made.
        EXPECT_FALSE(book.add(r));
        EXPECT_FALSE(book.usable());
        ASSERT_EQ(problems.reports.size(), 1u) << problems.told();
        EXPECT_EQ(problems.reports[0].problem, LogbookProblem::DiskFull) << problems.told();
    }
    // Counted after the book is closed: every add that returned true is in the file.
    EXPECT_EQ(rowCount(path), kept);
}

// Sessions are the computer's local days, not UTC days: run in a child process on a time
// zone 14 hours ahead of UTC, where 09:30 and 11:30 UTC fall on two different days.
constexpr char TimeZoneVariable[] = "OSTREL_LOGBOOK_TIME_ZONE_CHILD";

TEST(LogbookTest, SessionsAreLocalDays)
{
    // Without the variable this is the parent. It runs the same test binary again, filtered to
    // this test, with the variable set and TZ=XYZ-14, which in POSIX TZ notation is 14 hours east
    // of UTC. The parent passes when the child exits 0 and reports one passed test.
    if (!qEnvironmentVariableIsSet(TimeZoneVariable)) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(TimeZoneVariable), QStringLiteral("1"));
        environment.insert(QStringLiteral("TZ"), QStringLiteral("XYZ-14"));
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=LogbookTest.SessionsAreLocalDays")});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
        return;
    }
    // In the child, 12:00 UTC on 13 December must be 02:00 on the 14th locally, or the zone was
    // not applied.
    ASSERT_EQ(QDateTime(QDate(2026, 12, 13), QTime(12, 0), Qt::UTC).toLocalTime().date(),
              QDate(2026, 12, 14))
        << "the time zone did not take";
    TempDataDir data(false);
    Logbook book(defaultLogbookPath());
    const QDate utcDay(2026, 12, 13);
    // 09:30 UTC is 23:30 on the 13th locally, and 11:30 UTC is 01:30 on the 14th. So one UTC day
    // gives two sessions, newest first.
    for (const QTime at : {QTime(9, 30), QTime(11, 30)})
        ASSERT_TRUE(book.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 2,
                                     QDateTime(utcDay, at, Qt::UTC))));
    const auto sessions = book.sessions(QStringLiteral("A"), QStringLiteral("B"));
    ASSERT_EQ(sessions.size(), 2u);
    EXPECT_EQ(sessions[0].day, QDate(2026, 12, 14));
    EXPECT_EQ(sessions[1].day, QDate(2026, 12, 13));
    const auto late = book.readings(QStringLiteral("A"), QStringLiteral("B"), sessions[0].day);
    ASSERT_EQ(late.size(), 1u);
    // The reading comes back in UTC, equal to the time that went in.
    EXPECT_EQ(late[0].takenAt, QDateTime(utcDay, QTime(11, 30), Qt::UTC));
}

// Two logbooks on one file (two windows, or two programs) write in turns and see each
// other's readings.
TEST(LogbookTest, TwoLogbooksOnOneFileBothWrite)
{
    TempDataDir data(false);
    Logbook first(defaultLogbookPath());
    Logbook second(defaultLogbookPath());
    // Writes alternate between the two books at the same minutes, 7.0 MHz from the first and 7.1
    // MHz from the second. So either book sees 40 readings of today and two frequencies.
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(
            first.add(reading(QStringLiteral("A"), QStringLiteral("B"), 7, 1.5, localNoon(0, i))));
        ASSERT_TRUE(second.add(
            reading(QStringLiteral("A"), QStringLiteral("B"), 7.1, 1.6, localNoon(0, i))));
    }
    EXPECT_EQ(first.readings(QStringLiteral("A"), QStringLiteral("B"), QDate::currentDate()).size(),
              40u);
    EXPECT_EQ(second.latestPerFrequency(QStringLiteral("A"), QStringLiteral("B")).size(), 2u);
}

// Run by the test below in a second process: adds readings to the file it names.
constexpr char WriterVariable[] = "OSTREL_LOGBOOK_WRITER";
// Readings each process writes; the parent expects twice this many rows.
constexpr int ReadingsPerWriter = 200;

// Every add must succeed and no problem may be reported, even while another process writes the
// same file.
void addReadings(const QString &path, const QString &antenna)
{
    Logbook book(path);
    ProblemLog problems(book);
    for (int i = 0; i < ReadingsPerWriter; ++i)
        ASSERT_TRUE(book.add(reading(antenna, QStringLiteral("B"), 7, 1.5, localNoon(0))))
            << antenna.toStdString() << " reading " << i;
    EXPECT_TRUE(problems.reports.empty()) << problems.told();
}

TEST(LogbookTest, TwoProgramsWritingAtOnceBothSucceed)
{
    // In the child, the variable holds the logbook path; it writes only its own share and returns.
    if (qEnvironmentVariableIsSet(WriterVariable)) {
        addReadings(qEnvironmentVariable(WriterVariable), QStringLiteral("other program"));
        return;
    }
    TempDataDir data(false);
    QProcess other;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(WriterVariable), defaultLogbookPath());
    other.setProcessEnvironment(environment);
    other.setProcessChannelMode(QProcess::MergedChannels);
    other.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=LogbookTest.TwoProgramsWritingAtOnceBothSucceed")});
    // The parent writes its share only once the child has started, so both write at about the same
    // time. It then waits up to 60 s for the child to finish.
    ASSERT_TRUE(other.waitForStarted(10000));
    addReadings(defaultLogbookPath(), QStringLiteral("this program"));
    ASSERT_TRUE(other.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(other.readAll());
    EXPECT_EQ(other.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
    EXPECT_EQ(rowCount(defaultLogbookPath()), 2 * ReadingsPerWriter);
}

} // namespace
