#pragma once
// The program's printer object: the installed printers, the current one (a choice that
// lasts for the rest of the run, also after the print window closes), the making of a
// printer for one document and what the print system (CUPS) says about a printer and the
// jobs sent to it. Tests install a replacement to play an empty printer list, a printer
// that fails or a job that is dropped, without a print server.
//
// Qt hands a finished document to CUPS and reports success even when CUPS refuses it or
// drops it later; the job queries below let the print window find out.

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QPrinter;

namespace records {

class PrinterSystem
{
public:
    PrinterSystem() = default;
    virtual ~PrinterSystem();
    PrinterSystem(const PrinterSystem &) = delete;
    PrinterSystem &operator=(const PrinterSystem &) = delete;

    // Device names of the installed printers, in the platform's order.
    virtual QStringList installedPrinters() const;

    // A printer bound to the named device, ready to start a document.
    virtual std::unique_ptr<QPrinter> createPrinter(const QString &deviceName) const;

    // Whether the print system holds the device's jobs back (stopped, paused, offline).
    virtual bool isStopped(const QString &deviceName) const;

    // Whether the device takes new jobs (a CUPS queue after cupsreject does not). A device
    // the print system does not know counts as accepting: printing it reports its own faults.
    virtual bool acceptsJobs(const QString &deviceName) const;

    // The id of the newest job of this user titled `title` on the device, 0 when there is
    // none; nothing when the print system cannot tell.
    virtual std::optional<int> newestJob(const QString &deviceName, const QString &title) const;

    // Whether the print system refused the document Qt handed it last, on this thread: asked
    // right after the document ends, before any other request to the print system.
    virtual bool handOverRefused() const;

    enum class JobState {
        Waiting, // pending, held or printing
        Printed, // completed
        Dropped, // aborted or cancelled: its pages never come out
        Unknown, // the print system cannot tell
    };
    virtual JobState jobState(const QString &deviceName, int jobId) const;

    QString currentPrinter() const { return m_currentPrinter; }
    void setCurrentPrinter(const QString &deviceName) { m_currentPrinter = deviceName; }

private:
    QString m_currentPrinter;
};

// The printer object in use.
PrinterSystem &printerSystem();

// While installed, the handler names the printer object in use (tests); returns the handler it
// replaces. An empty handler puts the real one back (platform/Seam.h).
using PrinterSystemHandler = std::function<PrinterSystem &()>;
PrinterSystemHandler setPrinterSystemHandler(PrinterSystemHandler handler);

} // namespace records
