#pragma once
// A logbook file with many readings for the benchmarks, made in one transaction of our own
// (as many separate additions would time the disk, not the queries). The logbook itself
// makes the file and its schema first, with one reading more. Needs a QCoreApplication (Qt SQL
// loads its driver).

#include "records/Logbook.h"

#include <QSqlDatabase>
#include <QSqlQuery>

struct LogbookShape
{
    int antennas = 8;
    int bandItems = 10;
    int days = 50;
    int perDay = 25; // 100,000 readings in all
    int total() const { return antennas * bandItems * days * perDay; }
};

inline QString benchAntenna(int i)
{
    return QStringLiteral("Antenna %1").arg(i);
}
inline QString benchBandItem(int i)
{
    return QStringLiteral("Band Item %1").arg(i);
}

// Readings of every antenna and band item, perDay a minute apart on each of the last days.
inline bool fillLogbook(const QString &path, const LogbookShape &shape)
{
    {
        // One reading of its own, a day before the others, makes the file and its schema.
        Logbook book(path);
        LogbookReading first;
        first.takenAt = QDateTime::currentDateTimeUtc().addDays(-shape.days - 1);
        first.antenna = benchAntenna(0);
        first.bandItem = benchBandItem(0);
        first.frequencyMhz = 7;
        first.swr = 1.5;
        if (!book.add(first))
            return false;
    }
    bool ok = true;
    const QString connection = QStringLiteral("bench-fill");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(path);
        ok = db.open() && db.transaction();
        QSqlQuery query(db);
        ok = ok && query.prepare(QStringLiteral(
                       "INSERT INTO readings(taken_at, antenna, band_item, frequency_mhz, swr, "
                       "forward_watts, reflected_watts, source) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-shape.days);
        for (int a = 0; ok && a < shape.antennas; ++a)
            for (int b = 0; ok && b < shape.bandItems; ++b)
                for (int d = 0; ok && d < shape.days; ++d)
                    for (int r = 0; ok && r < shape.perDay; ++r) {
                        query.addBindValue(start.addDays(d).addSecs(r * 60).toString(Qt::ISODate));
                        query.addBindValue(benchAntenna(a));
                        query.addBindValue(benchBandItem(b));
                        query.addBindValue(7.0 + r * 0.01);
                        query.addBindValue(1.0 + r * 0.05);
                        query.addBindValue(100.0);
                        query.addBindValue(4.0);
                        query.addBindValue(QStringLiteral("meter"));
                        ok = query.exec();
                    }
        ok = ok && db.commit();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}
