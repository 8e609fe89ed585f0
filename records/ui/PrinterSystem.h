#pragma once
// The program's printer object: the installed printers, the current one (a choice that
// lasts for the rest of the run, also after the print window closes) and the making of a
// printer for one document. Tests install a replacement to play an empty printer list or
// a printer that fails.

#include <QString>
#include <QStringList>
#include <memory>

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

    QString currentPrinter() const { return m_currentPrinter; }
    void setCurrentPrinter(const QString &deviceName) { m_currentPrinter = deviceName; }

private:
    QString m_currentPrinter;
};

// The printer object in use.
PrinterSystem &printerSystem();

// Puts `system` in use and returns the one it replaces; nullptr puts the real one back.
PrinterSystem *setPrinterSystem(PrinterSystem *system);

} // namespace records
