#include "platform/SwrSeverity.h"

#include <cmath>

namespace platform {

QString swrSeverityName(SwrSeverity severity)
{
    const auto index = static_cast<std::size_t>(severity);
    // Limits in their shortest form, with a point whatever the locale (QString::number).
    const QString from = QString::number(SwrSeverityTable[index].from);
    if (index + 1 == SwrSeverityTable.size())
        return from + QStringLiteral(" and above");
    const QString to = QString::number(SwrSeverityTable[index + 1].from);
    if (!std::isfinite(SwrSeverityTable[index].from))
        return QStringLiteral("SWR below ") + to;
    return from + QStringLiteral(" to ") + to;
}

} // namespace platform
