#include "records/Logbook.h"

#include "platform/AppPaths.h"
#include "shell/Publisher.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <utility>

namespace {

// The schema this program writes; a migration step for every version before it.
constexpr int SchemaVersion = 1;
constexpr int BusyTimeoutMs = 5000;

const char *const ReadingColumns = "taken_at, antenna, band_item, frequency_mhz, swr, "
                                   "forward_watts, reflected_watts, source";

LogbookProblem problemOf(const QSqlError &error)
{
    bool ok = false;
    // SQLite's primary result code is the low byte of an extended one.
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return LogbookProblem::Failed;
    switch (code) {
    case 11: // SQLITE_CORRUPT
    case 26: // SQLITE_NOTADB
        return LogbookProblem::Damaged;
    case 3:  // SQLITE_PERM
    case 8:  // SQLITE_READONLY
    case 14: // SQLITE_CANTOPEN
        return LogbookProblem::NotWritable;
    case 13: // SQLITE_FULL
        return LogbookProblem::DiskFull;
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return LogbookProblem::Busy;
    default:
        return LogbookProblem::Failed;
    }
}

// What the file holds: its schema version and whether it has any table, index or view.
struct FileShape
{
    int version = 0;
    bool empty = true;
};

std::optional<FileShape> shapeOf(QSqlQuery &query)
{
    if (!query.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), "
                                   "(SELECT count(*) FROM sqlite_master)")) ||
        !query.next())
        return std::nullopt;
    const FileShape shape{query.value(0).toInt(), query.value(1).toInt() == 0};
    query.finish();
    return shape;
}

// A file this program must not write: from a newer program, or one that holds tables without
// a version (someone else's database; version 0 is a new, empty file).
LogbookProblem problemOfShape(const FileShape &shape)
{
    if (shape.version > SchemaVersion)
        return LogbookProblem::NewerVersion;
    if (shape.version == 0 && !shape.empty)
        return LogbookProblem::NotALogbook;
    return LogbookProblem::None;
}

QString storedTime(const QDateTime &time)
{
    const QDateTime utc = time.toUTC();
    const QTime t = utc.time();
    return QDateTime(utc.date(), QTime(t.hour(), t.minute(), t.second()), Qt::UTC)
        .toString(Qt::ISODate);
}

// Reads "yyyy-MM-ddTHH:mm:ssZ" without the general parser (an export reads every row); a
// text someone else wrote in another ISO form still goes through it.
QDateTime readTime(const QString &text)
{
    const auto digits = [&text](int from, int count) {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            const QChar c = text.at(i);
            if (!c.isDigit())
                return -1;
            value = value * 10 + c.digitValue();
        }
        return value;
    };
    if (text.size() == 20 && text.at(4) == u'-' && text.at(7) == u'-' && text.at(10) == u'T' &&
        text.at(13) == u':' && text.at(16) == u':' && text.at(19) == u'Z') {
        const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
        const QTime time(digits(11, 2), digits(14, 2), digits(17, 2));
        if (date.isValid() && time.isValid())
            return QDateTime(date, time, Qt::UTC);
    }
    return QDateTime::fromString(text, Qt::ISODate).toUTC();
}

std::optional<double> optionalReal(const QVariant &value)
{
    if (value.isNull())
        return std::nullopt;
    return value.toDouble();
}

QVariant nullable(const std::optional<double> &value)
{
    if (!value || !std::isfinite(*value))
        return QVariant(QMetaType(QMetaType::Double));
    return *value;
}

// The columns of ReadingColumns, in that order, from the query's current row.
LogbookReading readingAt(const QSqlQuery &query)
{
    LogbookReading reading;
    reading.takenAt = readTime(query.value(0).toString());
    reading.antenna = query.value(1).toString();
    reading.bandItem = query.value(2).toString();
    reading.frequencyMhz = query.value(3).toDouble();
    reading.swr = query.value(4).toDouble();
    reading.forwardWatts = optionalReal(query.value(5));
    reading.reflectedWatts = optionalReal(query.value(6));
    reading.source = query.value(7).toString() == QLatin1String("meter") ? LogbookSource::Meter
                                                                         : LogbookSource::Hand;
    return reading;
}

QString nativePath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

QString defaultLogbookPath()
{
    return platform::dataDir() + QStringLiteral("LOGBOOK.DB");
}

QString logbookProblemTitle(const LogbookProblemReport &report)
{
    return report.problem == LogbookProblem::MovedAside ? QStringLiteral("New SWR Logbook")
                                                        : QStringLiteral("SWR Logbook Not Used");
}

namespace {

// The parts of a report a problem's sentence names.
using ReportPart = QString (*)(const LogbookProblemReport &);

QString fileOf(const LogbookProblemReport &report)
{
    return nativePath(report.path);
}

QString folderOf(const LogbookProblemReport &report)
{
    return nativePath(QFileInfo(report.path).absolutePath());
}

QString movedToOf(const LogbookProblemReport &report)
{
    return nativePath(report.movedTo);
}

QString productName(const LogbookProblemReport &)
{
    return QString::fromLatin1(Publisher::ProductName);
}

QString detailOf(const LogbookProblemReport &report)
{
    return report.detail;
}

struct ProblemWords
{
    LogbookProblem problem;
    const char *sentence; // %1 and %2 stand for the parts below
    ReportPart first;
    ReportPart second = nullptr;
};

const ProblemWords ProblemSentences[] = {
    {LogbookProblem::MovedAside,
     "The SWR logbook \"%1\" was damaged. It was kept as \"%2\", and a new, empty logbook was "
     "started in its place.",
     fileOf, movedToOf},
    {LogbookProblem::Damaged,
     "The SWR logbook \"%1\" is damaged and could not be set aside under another name; it was "
     "left as it is.",
     fileOf},
    {LogbookProblem::NotAFile,
     "\"%1\" is a folder or another thing that is not a file, so the SWR logbook cannot be "
     "kept there.",
     fileOf},
    {LogbookProblem::FolderMissing, "The folder \"%1\" for the SWR logbook is missing.", folderOf},
    {LogbookProblem::NotWritable,
     "The SWR logbook \"%1\" cannot be written. Check that the file and its folder are not "
     "read-only.",
     fileOf},
    {LogbookProblem::DiskFull,
     "The disk that holds the SWR logbook \"%1\" is full; the last reading was not kept.", fileOf},
    {LogbookProblem::NewerVersion,
     "The SWR logbook \"%1\" was written by a newer version of %2 and is left as it is.", fileOf,
     productName},
    {LogbookProblem::NotALogbook,
     "\"%1\" is a database of another program, not an SWR logbook, and is left as it is.", fileOf},
    {LogbookProblem::Busy, "The SWR logbook \"%1\" was held by another program for too long.",
     fileOf},
    {LogbookProblem::Failed, "The SWR logbook \"%1\" could not be used (%2).", fileOf, detailOf},
};
// A sentence for every problem but None, Failed being the last.
static_assert(std::size(ProblemSentences) == std::size_t(LogbookProblem::Failed));

} // namespace

QString logbookProblemSentence(const LogbookProblemReport &report)
{
    const auto words =
        std::find_if(std::begin(ProblemSentences), std::end(ProblemSentences),
                     [&report](const ProblemWords &w) { return w.problem == report.problem; });
    if (words == std::end(ProblemSentences))
        return QString();
    const QString sentence = QString::fromLatin1(words->sentence);
    return words->second ? sentence.arg(words->first(report), words->second(report))
                         : sentence.arg(words->first(report));
}

QString logbookProblemText(const LogbookProblemReport &report)
{
    const QString sentence = logbookProblemSentence(report);
    // Every problem but a file set aside stops the logbook for the rest of the run.
    if (sentence.isEmpty() || report.problem == LogbookProblem::MovedAside)
        return sentence;
    return sentence + QStringLiteral(" Readings are not kept in the logbook until the program "
                                     "starts again; the meter and the graph work as before.");
}

Logbook::Logbook(QString path) : m_path(std::move(path))
{
    // A connection name of its own: two logbooks (or two on one file) never share one.
    static QAtomicInt instances;
    m_connectionName = QStringLiteral("ostrel-logbook-%1").arg(instances.fetchAndAddRelaxed(1));
}

Logbook::~Logbook()
{
    closeConnection();
}

void Logbook::setProblemHandler(ProblemHandler handler)
{
    m_problemHandler = std::move(handler);
}

void Logbook::closeConnection()
{
    if (!m_db.isValid())
        return;
    m_db.close();
    m_db = QSqlDatabase(); // the last handle must go before the connection is removed
    QSqlDatabase::removeDatabase(m_connectionName);
    m_opened = false;
}

void Logbook::report(const LogbookProblemReport &report)
{
    m_problem = report;
    if (m_problemHandler)
        m_problemHandler(report);
}

void Logbook::stop(LogbookProblem problem, const QString &detail)
{
    closeConnection();
    m_stopped = true;
    report({problem, m_path, QString(), detail});
}

bool Logbook::ensureOpen(Access access)
{
    if (m_stopped)
        return false;
    if (m_opened)
        return true;
    // Nothing recorded yet: a look at the logbook makes no file (only a reading does). A
    // missing Data folder is told, though, whatever the call.
    const QFileInfo file(m_path);
    if (access == Access::Read && !file.exists() && QFileInfo(file.absolutePath()).isDir())
        return false;
    Opening opening = openFile();
    if (opening == Opening::Damaged) {
        // Set aside while still open: closing the last connection deletes the journal.
        const std::optional<QString> keptAs = setAside();
        closeConnection();
        if (!keptAs) {
            stop(LogbookProblem::Damaged);
            return false;
        }
        opening = openFile();
        if (opening == Opening::Damaged) // a new file cannot be damaged; something else is wrong
            stop(LogbookProblem::Failed, QStringLiteral("a new file reads as damaged"));
        m_opened = opening == Opening::Open;
        // Told once the logbook is in order again: the handler may show a box whose event
        // loop calls back in.
        report({LogbookProblem::MovedAside, m_path, *keptAs, QString()});
        return m_opened;
    }
    m_opened = opening == Opening::Open;
    return m_opened;
}

Logbook::Opening Logbook::openFile()
{
    const QFileInfo info(m_path);
    if (info.exists() && !info.isFile()) {
        stop(LogbookProblem::NotAFile);
        return Opening::Stopped;
    }
    if (!QFileInfo(info.absolutePath()).isDir()) {
        stop(LogbookProblem::FolderMissing);
        return Opening::Stopped;
    }
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    if (!m_db.isValid()) {
        stop(LogbookProblem::Failed, QStringLiteral("Qt's SQLite driver is not installed"));
        return Opening::Stopped;
    }
    m_db.setDatabaseName(m_path);
    if (!m_db.open())
        return failedOpening(m_db.lastError());
    {
        QSqlQuery query(m_db);
        if (!query.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs)))
            return failedOpening(query.lastError());
        // Only read until the file shows itself ours: switching to WAL writes to it.
        const auto shape = shapeOf(query);
        if (!shape)
            return failedOpening(query.lastError());
        if (const LogbookProblem problem = problemOfShape(*shape);
            problem != LogbookProblem::None) {
            stop(problem);
            return Opening::Stopped;
        }
        // Switching to WAL may have to wait for another program: after the busy timeout.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode = WAL")))
            return failedOpening(query.lastError());
        // In WAL mode NORMAL keeps the file whole whatever happens and a reading survives the
        // program's crash; only a power cut may take the last readings back. FULL would
        // wait for the disk at every Add Entry.
        if (!query.exec(QStringLiteral("PRAGMA synchronous = NORMAL")))
            return failedOpening(query.lastError());
    } // a statement left open would keep the migration from committing
    return migrate();
}

Logbook::Opening Logbook::failedOpening(const QSqlError &error)
{
    const LogbookProblem problem = problemOf(error);
    if (problem == LogbookProblem::Damaged)
        return Opening::Damaged;
    stop(problem, error.text());
    return Opening::Stopped;
}

// Inside a write transaction, so that it also proves the file writable and two programs
// opening a new file at once create the table once.
Logbook::Opening Logbook::migrate()
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failedOpening(query.lastError());
    const auto rollBack = [this](const QSqlError &error) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return failedOpening(error);
    };
    // Again inside the transaction: another program may have made the file meanwhile.
    const auto shape = shapeOf(query);
    if (!shape)
        return rollBack(query.lastError());
    const int version = shape->version;
    if (const LogbookProblem problem = problemOfShape(*shape); problem != LogbookProblem::None) {
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        stop(problem);
        return Opening::Stopped;
    }
    if (version == 0) {
        const char *const create[] = {
            "CREATE TABLE readings(id INTEGER PRIMARY KEY, taken_at TEXT NOT NULL, "
            "antenna TEXT NOT NULL, band_item TEXT NOT NULL, frequency_mhz REAL NOT NULL, "
            "swr REAL NOT NULL, forward_watts REAL, reflected_watts REAL, "
            "source TEXT NOT NULL CHECK (source IN ('meter', 'hand')))",
            // Serves "this antenna and band item, newest first" (read backwards; the row id
            // that ends every index entry orders readings of the same second).
            "CREATE INDEX readings_by_antenna_band ON readings(antenna, band_item, taken_at)",
        };
        for (const char *statement : create) {
            if (!query.exec(QString::fromLatin1(statement)))
                return rollBack(query.lastError());
        }
    }
    // Later versions add their steps here: if (version < 2) { ... }
    if (version < SchemaVersion &&
        !query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)))
        return rollBack(query.lastError());
    if (!query.exec(QStringLiteral("COMMIT")))
        return rollBack(query.lastError());
    return Opening::Open;
}

// Renames the file and its journal while the connection still holds them open, because
// SQLite deletes the journal (its name) when the last connection closes. The new name, or
// nothing when the folder refuses.
std::optional<QString> Logbook::setAside()
{
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int attempt = 1; attempt <= 100; ++attempt) {
        QString target = m_path + QStringLiteral(".damaged-") + stamp;
        if (attempt > 1)
            target += QLatin1Char('-') + QString::number(attempt);
        // Never over another file: rename refuses a target that exists.
        if (QFileInfo::exists(target) || !QFile::rename(m_path, target)) {
            if (!QFileInfo::exists(target))
                return std::nullopt; // not in the way of a name: the folder refuses it
            continue;
        }
        // The damaged file's journal goes with it: a new file must not replay it.
        for (const char *suffix : {"-wal", "-shm"}) {
            const QString companion = m_path + QLatin1String(suffix);
            if (QFileInfo::exists(companion))
                QFile::rename(companion, target + QLatin1String(suffix));
        }
        return target;
    }
    return std::nullopt;
}

bool Logbook::failed(const QSqlError &error)
{
    const LogbookProblem problem = problemOf(error);
    if (problem != LogbookProblem::Damaged) {
        stop(problem, error.text());
        return false;
    }
    // Damage found after opening: set aside and start again at the next call.
    const std::optional<QString> keptAs = setAside();
    closeConnection();
    if (keptAs)
        report({LogbookProblem::MovedAside, m_path, *keptAs, QString()});
    else
        stop(LogbookProblem::Damaged);
    return false;
}

namespace {

// A name as the file keeps it: Qt binds a null QString as SQL NULL, which no name column
// takes and no comparison matches, so an empty name is bound as empty text.
QString storedText(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

bool Logbook::add(const LogbookReading &reading)
{
    if (!reading.takenAt.isValid() || reading.takenAt.toUTC().date().year() < 1 ||
        reading.takenAt.toUTC().date().year() > 9999 || !std::isfinite(reading.frequencyMhz) ||
        !std::isfinite(reading.swr) || reading.bandItem.isEmpty())
        return false;
    // Damage that this very write finds sets the file aside; the reading then goes into the
    // new logbook rather than being lost with the old one.
    for (int attempt = 1;; ++attempt) {
        if (!ensureOpen(Access::Write))
            return false;
        const QSqlError error = insert(reading);
        if (!error.isValid())
            return true;
        const bool damaged = problemOf(error) == LogbookProblem::Damaged;
        failed(error);
        if (!damaged || m_stopped || attempt == 2)
            return false;
    }
}

QSqlError Logbook::insert(const LogbookReading &reading)
{
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return query.lastError();
    query.prepare(QStringLiteral("INSERT INTO readings(%1) VALUES (?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(QLatin1String(ReadingColumns)));
    query.addBindValue(storedTime(reading.takenAt));
    query.addBindValue(storedText(reading.antenna));
    query.addBindValue(reading.bandItem);
    query.addBindValue(reading.frequencyMhz);
    query.addBindValue(std::round(reading.swr * 100) / 100);
    query.addBindValue(nullable(reading.forwardWatts));
    query.addBindValue(nullable(reading.reflectedWatts));
    query.addBindValue(reading.source == LogbookSource::Meter ? QStringLiteral("meter")
                                                              : QStringLiteral("hand"));
    if (!query.exec() || !query.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = query.lastError();
        QSqlQuery(m_db).exec(QStringLiteral("ROLLBACK"));
        return error;
    }
    return {};
}

QSqlQuery Logbook::selectOf(const char *columns, const QString &antenna, const QString &bandItem,
                            const char *rest)
{
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM readings WHERE antenna = ? AND band_item = ? %2")
                      .arg(QLatin1String(columns), QLatin1String(rest)));
    query.addBindValue(storedText(antenna));
    query.addBindValue(bandItem);
    return query;
}

std::vector<LogbookSession> Logbook::sessions(const QString &antenna, const QString &bandItem)
{
    std::vector<LogbookSession> found;
    if (!ensureOpen(Access::Read))
        return found;
    // SQLite's 'localtime' and Qt's local time both come from the C library's time zone, so
    // a day here is the same day readings() selects and the graph shows.
    QSqlQuery query = selectOf("date(taken_at, 'localtime') AS day, count(*)", antenna, bandItem,
                               "GROUP BY day ORDER BY day DESC");
    const bool whole = run(query, [&found](const QSqlQuery &row) {
        const QDate day = QDate::fromString(row.value(0).toString(), Qt::ISODate);
        if (day.isValid()) // a time someone typed into the file that SQLite cannot read
            found.push_back({day, row.value(1).toInt()});
        return true;
    });
    return whole ? found : std::vector<LogbookSession>();
}

std::vector<LogbookReading> Logbook::readings(const QString &antenna, const QString &bandItem,
                                              QDate day)
{
    std::vector<LogbookReading> found;
    if (!day.isValid() || !ensureOpen(Access::Read))
        return found;
    QSqlQuery query = selectOf(ReadingColumns, antenna, bandItem,
                               "AND date(taken_at, 'localtime') = ? ORDER BY taken_at, id");
    query.addBindValue(day.toString(Qt::ISODate));
    const bool whole = run(query, [&found](const QSqlQuery &row) {
        found.push_back(readingAt(row));
        return true;
    });
    return whole ? found : std::vector<LogbookReading>();
}

std::vector<LogbookReading> Logbook::latestPerFrequency(const QString &antenna,
                                                        const QString &bandItem)
{
    std::vector<LogbookReading> found;
    if (!ensureOpen(Access::Read))
        return found;
    QSqlQuery query =
        selectOf(ReadingColumns, antenna, bandItem, "ORDER BY taken_at DESC, id DESC");
    // Frequencies come from the band lists in kHz steps; compared in kHz they match whatever
    // the last binary digit.
    std::set<long long> seen;
    const bool whole = run(query, [&found, &seen](const QSqlQuery &row) {
        if (seen.insert(std::llround(row.value(3).toDouble() * 1000)).second)
            found.push_back(readingAt(row));
        return true;
    });
    if (!whole)
        return {};
    std::sort(found.begin(), found.end(), [](const LogbookReading &a, const LogbookReading &b) {
        return a.frequencyMhz < b.frequencyMhz;
    });
    return found;
}

bool Logbook::forEachReading(const Filter &filter, const Visitor &visit)
{
    if (!ensureOpen(Access::Read))
        return !m_stopped; // no file yet is a whole, empty logbook
    QString where;
    if (filter.antenna)
        where += QStringLiteral(" AND antenna = :antenna");
    if (filter.bandItem)
        where += QStringLiteral(" AND band_item = :band");
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM readings WHERE 1%2 ORDER BY taken_at, id")
                      .arg(QLatin1String(ReadingColumns), where));
    if (filter.antenna)
        query.bindValue(QStringLiteral(":antenna"), storedText(*filter.antenna));
    if (filter.bandItem)
        query.bindValue(QStringLiteral(":band"), *filter.bandItem);
    return run(query, [&visit](const QSqlQuery &row) { return visit(readingAt(row)); });
}

bool Logbook::run(QSqlQuery &query, const std::function<bool(const QSqlQuery &)> &take)
{
    if (!query.exec())
        return failed(query.lastError());
    while (query.next()) {
        if (!take(query))
            return true;
    }
    // next() ends on an error as it ends after the last row.
    if (query.lastError().isValid())
        return failed(query.lastError());
    return true;
}
