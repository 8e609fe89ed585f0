#include "records/LogbookCsv.h"

#include "records/SwrLosses.h"

#include <QDir>
#include <QFileDevice>
#include <QSaveFile>
#include <cmath>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype BlockBytes = 64 * 1024;

// QByteArray::number formats in the C locale, whatever the user's.
QByteArray fixed(double value, int decimals)
{
    if (!std::isfinite(value))
        return QByteArray();
    QByteArray text = QByteArray::number(value, 'f', decimals);
    if (text.startsWith('-') && text.count('0') == text.size() - 2) // "-0.00": rounding to zero
        text.remove(0, 1);
    return text;
}

QByteArray field(const QString &text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains('"') || bytes.contains(',') || bytes.contains('\n') ||
        bytes.contains('\r')) {
        bytes.replace("\"", "\"\"");
        bytes.prepend('"');
        bytes.append('"');
    }
    return bytes;
}

QString writeFailure(const QString &fileName, const QString &why)
{
    return QStringLiteral("The CSV file \"%1\" could not be written (%2).")
        .arg(QDir::toNativeSeparators(fileName), why);
}

// Writes through a QSaveFile: the file appears, or replaces an older one, only complete.
QString saveCsv(const QString &fileName,
                const std::function<QString(LogbookCsvWriter &writer)> &writeRows)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(fileName, file.errorString());
    LogbookCsvWriter writer(file);
    const QString problem = writeRows(writer);
    if (!problem.isEmpty()) {
        file.cancelWriting();
        return problem;
    }
    if (!writer.finish()) {
        const QString why = writer.errorString();
        file.cancelWriting();
        return writeFailure(fileName, why);
    }
    if (!file.commit())
        return writeFailure(fileName, file.errorString());
    return QString();
}

} // namespace

namespace {

void appendTime(QByteArray &line, const QDateTime &time)
{
    const QDateTime utc = time.toUTC();
    const QDate date = utc.date();
    const QTime t = utc.time();
    if (date.year() < 0 || date.year() > 9999) {
        line += utc.toString(Qt::ISODate).toLatin1();
        return;
    }
    // Formatted by hand: an export writes one per reading, and QDateTime's formatter was
    // a good part of the time of a large one.
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02dZ", date.year(), date.month(),
                  date.day(), t.hour(), t.minute(), t.second());
    line += text;
}

void appendLine(QByteArray &line, const LogbookReading &reading)
{
    const auto losses = swrLosses(reading.swr);
    line += fixed(reading.frequencyMhz, 3);
    line += ',';
    line += fixed(reading.swr, 2);
    line += ',';
    if (losses && losses->returnLossDb)
        line += fixed(*losses->returnLossDb, 2);
    line += ',';
    if (losses)
        line += fixed(losses->mismatchLossDb, 2);
    line += ',';
    if (reading.takenAt.isValid())
        appendTime(line, reading.takenAt);
    line += ',';
    line += field(reading.antenna);
    line += ',';
    line += field(reading.bandItem);
    line += ',';
    line += reading.source == LogbookSource::Meter ? "meter" : "hand";
    line += "\r\n";
}

} // namespace

QByteArray logbookCsvLine(const LogbookReading &reading)
{
    QByteArray line;
    appendLine(line, reading);
    return line;
}

LogbookCsvWriter::LogbookCsvWriter(QIODevice &device) : m_device(device)
{
    m_pending.reserve(BlockBytes + 4096);
    m_pending += "frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,band_item,"
                 "source\r\n";
}

bool LogbookCsvWriter::add(const LogbookReading &reading)
{
    if (m_failed)
        return false;
    appendLine(m_pending, reading);
    return m_pending.size() < BlockBytes || writeOut();
}

bool LogbookCsvWriter::writeOut()
{
    if (!m_failed && !m_pending.isEmpty()) {
        m_failed = m_device.write(m_pending) != m_pending.size();
        m_pending.resize(0); // keeps its room for the next block
    }
    return !m_failed;
}

bool LogbookCsvWriter::finish()
{
    if (!writeOut())
        return false;
    // A file buffers what it is given: a full disk answers only when the buffer goes out.
    if (auto *file = qobject_cast<QFileDevice *>(&m_device))
        m_failed = !file->flush() || file->error() != QFileDevice::NoError;
    return !m_failed;
}

QString exportLogbookCsv(Logbook &book, const Logbook::Filter &filter, const QString &fileName,
                         int *written)
{
    int count = 0;
    const QString problem = saveCsv(fileName, [&](LogbookCsvWriter &writer) {
        const bool wholeLogbook = book.forEachReading(filter, [&](const LogbookReading &r) {
            ++count;
            return writer.add(r);
        });
        // A damaged logbook set aside reads as a new, empty one: that is no export either.
        // The export ends here, so the problem's sentence is all there is to say.
        if (!wholeLogbook || book.problem().problem != LogbookProblem::None)
            return logbookProblemSentence(book.problem());
        return QString();
    });
    if (written)
        *written = problem.isEmpty() ? count : 0;
    return problem;
}

QString exportReadingsCsv(const std::vector<LogbookReading> &readings, const QString &fileName)
{
    return saveCsv(fileName, [&](LogbookCsvWriter &writer) {
        for (const LogbookReading &r : readings)
            writer.add(r);
        return QString();
    });
}
