#pragma once
// The SWR logbook: every reading ever entered, per antenna and band item, in an SQLite file
// (Data/LOGBOOK.DB) that people may open with the sqlite3 shell:
//
//   readings(id INTEGER PRIMARY KEY, taken_at TEXT, antenna TEXT, band_item TEXT,
//            frequency_mhz REAL, swr REAL, forward_watts REAL, reflected_watts REAL,
//            source TEXT)
//
// taken_at is ISO 8601 in UTC to the second ("2026-12-13T03:14:07Z"), swr the value as
// entered to two decimals, the watts NULL for a value typed by hand, source 'meter' or
// 'hand'. Antenna and band item are stored as text, so nothing depends on list positions.
//
// Nothing is touched until the first call (constructing a Logbook opens no file, so start-up
// does not wait for it), and the file is made by the first reading added, not by a look. The file
// is then opened in WAL mode with a busy timeout and every write is a transaction, so two programs
// writing at once both succeed. PRAGMA user_version holds the schema version; a file from a newer
// program is left alone.
//
// When the file cannot be used the logbook reports it once, through the problem handler, and
// from then on every call does nothing and returns nothing: the meter and the graph go on
// without it. A damaged file is the exception: it is renamed aside (never deleted, never over
// another file) and a new, empty logbook takes its place, which the report says.

#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QSqlError;
class QSqlQuery;

enum class LogbookSource { Meter, Hand };

struct LogbookReading
{
    QDateTime takenAt; // UTC; stored to the second
    QString antenna;
    QString bandItem;
    double frequencyMhz = 0;
    double swr = 0;                     // stored to two decimals
    std::optional<double> forwardWatts; // the meter's readings; empty when typed by hand
    std::optional<double> reflectedWatts;
    LogbookSource source = LogbookSource::Hand;
};

// The readings of one local calendar day (midnight to midnight in the computer's time zone,
// which is the day a person remembers measuring on).
struct LogbookSession
{
    QDate day;
    int readings = 0;
};

enum class LogbookProblem {
    None,
    MovedAside,    // damaged: set aside under movedTo, a new logbook started (it works)
    Damaged,       // damaged, and it could not be set aside: left as it is
    NotAFile,      // a folder or something else that is no file is in its place
    FolderMissing, // the Data folder is not there
    NotWritable,   // the file or its folder is read-only, or it cannot be opened
    DiskFull,
    NewerVersion, // written by a newer program: left as it is
    NotALogbook,  // an SQLite file of something else: left as it is
    Busy,         // another program held it longer than the busy timeout
    Failed,       // anything else; detail holds SQLite's words (stays the last)
};

struct LogbookProblemReport
{
    LogbookProblem problem = LogbookProblem::None;
    QString path;    // the logbook file
    QString movedTo; // for MovedAside: where the damaged file went
    QString detail;  // SQLite's message, for Failed
};

// What went wrong, in one sentence of plain words (empty for None): all a run that ends with
// it needs to say, as the command-line export does.
QString logbookProblemSentence(const LogbookProblemReport &report);
// The message for a box: the sentence, and for a problem that stops the logbook what the rest
// of the run does without it; and a title for the box.
QString logbookProblemText(const LogbookProblemReport &report);
QString logbookProblemTitle(const LogbookProblemReport &report);

// The logbook file of this program: LOGBOOK.DB in the Data folder.
QString defaultLogbookPath();

// Lives in one thread and needs a QCoreApplication (Qt SQL loads its driver through it).
class Logbook
{
public:
    explicit Logbook(QString path);
    ~Logbook();
    Logbook(const Logbook &) = delete;
    Logbook &operator=(const Logbook &) = delete;

    // Called at most once per problem, at the call that met it (MovedAside and then a
    // problem that stops the logbook make two calls at most).
    using ProblemHandler = std::function<void(const LogbookProblemReport &)>;
    void setProblemHandler(ProblemHandler handler);
    // The last problem met (None when there was none).
    const LogbookProblemReport &problem() const { return m_problem; }
    // False once a problem has stopped the logbook for the rest of the run.
    bool usable() const { return !m_stopped; }

    // Records one reading; false when it was not recorded (a problem, or an invalid time, a
    // frequency or SWR that is not a finite number, or an empty band item). The antenna may be
    // empty: an entry made while the antenna list is empty or missing is still a reading.
    bool add(const LogbookReading &reading);

    // Days with readings of this antenna and band item, newest first.
    std::vector<LogbookSession> sessions(const QString &antenna, const QString &bandItem);
    // The readings of one such day, oldest first.
    std::vector<LogbookReading> readings(const QString &antenna, const QString &bandItem,
                                         QDate day);
    // The newest reading of each frequency of this antenna and band item, by frequency.
    std::vector<LogbookReading> latestPerFrequency(const QString &antenna, const QString &bandItem);

    // Every reading, oldest first, or only those of one antenna and/or band item (an empty
    // optional matches all). visit returns false to stop. False when the logbook could not
    // be read to the end (a problem, reported as any other).
    struct Filter
    {
        std::optional<QString> antenna;
        std::optional<QString> bandItem;
    };
    using Visitor = std::function<bool(const LogbookReading &)>;
    bool forEachReading(const Filter &filter, const Visitor &visit);

    const QString &path() const { return m_path; }

private:
    enum class Opening { Open, Damaged, Stopped };
    enum class Access { Read, Write };
    bool ensureOpen(Access access);
    Opening openFile();
    Opening migrate();
    Opening failedOpening(const QSqlError &error);
    void closeConnection();
    std::optional<QString> setAside();
    void report(const LogbookProblemReport &report);
    void stop(LogbookProblem problem, const QString &detail = QString());
    // After a failed statement: stops the logbook, or sets a damaged file aside and starts a
    // new one. Always false, for the caller to return.
    bool failed(const QSqlError &error);
    // One reading written in a transaction of its own; the error of the statement that
    // failed, or no error.
    QSqlError insert(const LogbookReading &reading);
    // "SELECT columns FROM readings WHERE antenna = ? AND band_item = ? rest", reading
    // forwards, with the antenna and the band item bound (rest may add placeholders).
    QSqlQuery selectOf(const char *columns, const QString &antenna, const QString &bandItem,
                       const char *rest);
    // Executes a prepared query and hands take each row until it returns false. False when
    // the query failed (handled as by failed()), so that the caller returns nothing of it.
    bool run(QSqlQuery &query, const std::function<bool(const QSqlQuery &)> &take);

    QString m_path;
    QString m_connectionName;
    QSqlDatabase m_db;
    bool m_opened = false;
    bool m_stopped = false;
    LogbookProblemReport m_problem;
    ProblemHandler m_problemHandler;
};
