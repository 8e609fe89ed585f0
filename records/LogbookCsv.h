#pragma once
// SWR readings as CSV (RFC 4180), for spreadsheets and plotting programs:
//
//   frequency_mhz,swr,return_loss_db,mismatch_loss_db,taken_at,antenna,band_item,source
//   7.100,1.50,13.98,0.18,2026-12-13T03:14:07Z,Dipole,40 Meters Mid,meter
//
// UTF-8 without a byte-order mark, CR LF line ends, a header line, a dot as decimal sign in
// every locale. The frequency has three decimals as in the band lists, the SWR and the losses
// two. A field with a quote, a comma or a line break is quoted (quotes doubled). A field with
// nothing to say stays empty: the return loss of a perfect match (infinite), the losses of
// an SWR that is no SWR, the time of a reading that has none (a graph row typed in).

#include "records/Logbook.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <vector>

// Writes the header line at once, then a line per reading, in blocks.
class LogbookCsvWriter
{
public:
    explicit LogbookCsvWriter(QIODevice &device);
    LogbookCsvWriter(const LogbookCsvWriter &) = delete;
    LogbookCsvWriter &operator=(const LogbookCsvWriter &) = delete;

    // False once a write has failed.
    bool add(const LogbookReading &reading);
    // Writes what is waiting and flushes a file to the system; false when any write failed
    // (a full disk shows here at the latest).
    bool finish();
    QString errorString() const { return m_device.errorString(); }

private:
    bool writeOut();

    QIODevice &m_device;
    QByteArray m_pending;
    bool m_failed = false;
};

// One line of the CSV, with its line end.
QByteArray logbookCsvLine(const LogbookReading &reading);

// The readings of the logbook (all, or those the filter keeps), written to fileName whole or
// not at all: an existing file is replaced only by a complete one. Empty on success, else a
// one-line message for a person (a logbook problem in its sentence alone). *written, when
// given, gets the number of readings.
QString exportLogbookCsv(Logbook &book, const Logbook::Filter &filter, const QString &fileName,
                         int *written = nullptr);
// The same for readings at hand (the graph's).
QString exportReadingsCsv(const std::vector<LogbookReading> &readings, const QString &fileName);
