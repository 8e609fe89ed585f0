#include "records/ui/PrinterSystem.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace records {

namespace {

PrinterSystem &realPrinterSystem()
{
    static PrinterSystem system;
    return system;
}

PrinterSystem *g_current = nullptr;

} // namespace

PrinterSystem::~PrinterSystem() = default;

QStringList PrinterSystem::installedPrinters() const
{
    return QPrinterInfo::availablePrinterNames();
}

std::unique_ptr<QPrinter> PrinterSystem::createPrinter(const QString &deviceName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    if (info.isNull())
        return nullptr;
    auto printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return printer;
}

bool PrinterSystem::isStopped(const QString &deviceName) const
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(deviceName);
    return !info.isNull() && info.state() == QPrinter::Error;
}

PrinterSystem &printerSystem()
{
    return g_current ? *g_current : realPrinterSystem();
}

PrinterSystem *setPrinterSystem(PrinterSystem *system)
{
    PrinterSystem *previous = &printerSystem();
    g_current = system;
    return previous;
}

} // namespace records
