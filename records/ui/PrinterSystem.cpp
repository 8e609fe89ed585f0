#include "records/ui/PrinterSystem.h"

#include "platform/Seam.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace records {

namespace {

// libcups and the twenty libraries it brings (TLS, Kerberos, Avahi) are loaded when the
// program first asks CUPS something, not at every start-up: a start that never prints
// never maps them. Qt's own print plugin loads the same library, so both talk to one
// libcups. Without libcups every question goes unanswered, as when CUPS itself is down.
struct CupsCalls
{
    decltype(&cupsGetJobs2) getJobs2 = nullptr;
    decltype(&cupsFreeJobs) freeJobs = nullptr;
    decltype(&cupsGetNamedDest) getNamedDest = nullptr;
    decltype(&cupsGetOption) getOption = nullptr;
    decltype(&cupsFreeDests) freeDests = nullptr;
    decltype(&cupsLastError) lastError = nullptr;

    bool loaded() const
    {
        return getJobs2 && freeJobs && getNamedDest && getOption && freeDests && lastError;
    }
};

template <typename Function> void resolve(void *library, Function &function, const char *name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
}

const CupsCalls &cups()
{
    static const CupsCalls calls = [] {
        CupsCalls c;
        // Never closed: the print plugin may hold the same library for the whole run.
        void *library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library)
            return c;
        resolve(library, c.getJobs2, "cupsGetJobs2");
        resolve(library, c.freeJobs, "cupsFreeJobs");
        resolve(library, c.getNamedDest, "cupsGetNamedDest");
        resolve(library, c.getOption, "cupsGetOption");
        resolve(library, c.freeDests, "cupsFreeDests");
        resolve(library, c.lastError, "cupsLastError");
        return c.loaded() ? c : CupsCalls{};
    }();
    return calls;
}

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
        : m_count(cups().loaded() ? cups().getJobs2(CUPS_HTTP_DEFAULT, &m_jobs, queue.constData(),
                                                    1, CUPS_WHICHJOBS_ALL)
                                  : -1)
    {
    }
    ~CupsJobs()
    {
        if (m_count > 0)
            cups().freeJobs(m_count, m_jobs);
    }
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
    if (!cups().loaded())
        return true;
    const CupsName name(deviceName);
    cups_dest_t *dest =
        cups().getNamedDest(CUPS_HTTP_DEFAULT, name.queue.constData(),
                            name.instance.isEmpty() ? nullptr : name.instance.constData());
    if (!dest)
        return true;
    const char *accepting =
        cups().getOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && std::strcmp(accepting, "false") == 0;
    cups().freeDests(1, dest);
    return !refuses;
}

bool PrinterSystem::handOverRefused() const
{
    // libcups keeps the status of the last request per thread, and Qt's print engine sends
    // the document through the same libcups, on this thread, as the last request of its end.
    return cups().loaded() && cups().lastError() >= IPP_STATUS_ERROR_BAD_REQUEST;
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
