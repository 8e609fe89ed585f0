#include "records/ui/PrinterSystem.h"

#include "platform/Seam.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace records {

namespace {

// A CUPS destination named as Qt names its printers: "queue" or "queue/instance".
struct CupsName
{
    explicit CupsName(const QString &deviceName)
    {
        const qsizetype slash = deviceName.indexOf(QLatin1Char('/'));
        queue = deviceName.left(slash).toLocal8Bit();
        if (slash >= 0)
            instance = deviceName.mid(slash + 1).toLocal8Bit();
    }
    QByteArray queue;
    QByteArray instance;
};

// The jobs of this user on one queue, completed and cancelled ones included.
class CupsJobs
{
public:
    explicit CupsJobs(const QByteArray &queue)
        : m_count(
              cupsGetJobs2(CUPS_HTTP_DEFAULT, &m_jobs, queue.constData(), 1, CUPS_WHICHJOBS_ALL))
    {
    }
    ~CupsJobs() { cupsFreeJobs(m_count, m_jobs); }
    CupsJobs(const CupsJobs &) = delete;
    CupsJobs &operator=(const CupsJobs &) = delete;

    bool answered() const { return m_count >= 0; }
    const cups_job_t *begin() const { return m_jobs; }
    const cups_job_t *end() const { return m_jobs + std::max(m_count, 0); }

private:
    cups_job_t *m_jobs = nullptr;
    int m_count;
};

PrinterSystem &realPrinterSystem()
{
    static PrinterSystem system;
    return system;
}

using PrinterSystemSeam = platform::Seam<struct PrinterSystemSeamTag, PrinterSystem &()>;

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

bool PrinterSystem::acceptsJobs(const QString &deviceName) const
{
    const CupsName name(deviceName);
    cups_dest_t *dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.queue.constData(),
                         name.instance.isEmpty() ? nullptr : name.instance.constData());
    if (!dest)
        return true;
    const char *accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
    cupsFreeDests(1, dest);
    return !refuses;
}

bool PrinterSystem::handOverRefused() const
{
    // libcups keeps the status of the last request per thread, and Qt's print engine sends
    // the document through the same libcups, on this thread, as the last request of its end.
    return cupsLastError() >= IPP_STATUS_ERROR_BAD_REQUEST;
}

std::optional<int> PrinterSystem::newestJob(const QString &deviceName, const QString &title) const
{
    const CupsJobs jobs(CupsName(deviceName).queue);
    if (!jobs.answered())
        return std::nullopt;
    const QByteArray wanted = title.toLocal8Bit();
    int newest = 0;
    for (const cups_job_t &job : jobs)
        if (job.title && wanted == job.title)
            newest = std::max(newest, job.id);
    return newest;
}

PrinterSystem::JobState PrinterSystem::jobState(const QString &deviceName, int jobId) const
{
    const CupsJobs jobs(CupsName(deviceName).queue);
    for (const cups_job_t &job : jobs) {
        if (job.id != jobId)
            continue;
        switch (job.state) {
        case IPP_JSTATE_COMPLETED:
            return JobState::Printed;
        case IPP_JSTATE_ABORTED:
        case IPP_JSTATE_CANCELED:
            return JobState::Dropped;
        default:
            return JobState::Waiting;
        }
    }
    return JobState::Unknown;
}

PrinterSystem &printerSystem()
{
    return PrinterSystemSeam::isSet() ? PrinterSystemSeam::call() : realPrinterSystem();
}

PrinterSystemHandler setPrinterSystemHandler(PrinterSystemHandler handler)
{
    return PrinterSystemSeam::replace(std::move(handler));
}

} // namespace records
