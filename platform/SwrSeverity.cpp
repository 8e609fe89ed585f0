#include "platform/SwrSeverity.h"

#include <cmath>

namespace platform {

QString swrSeverityWords(SwrSeverity severity)
{
    const auto index = static_cast<std::size_t>(severity);
    // Limits in their shortest form, with a point whatever the locale (QString::number).
    const QString from = QString::number(SwrSeverityTable[index].from);
    if (index + 1 == SwrSeverityTable.size())
        return from + QStringLiteral(" and above");
    const QString to = QString::number(SwrSeverityTable[index + 1].from);
    if (!std::isfinite(SwrSeverityTable[index].from))
        return QStringLiteral("below ") + to;
    return from + QStringLiteral(" to ") + to;
}

QString swrSeverityName(SwrSeverity severity)
{
    // The legend's first band names what it is about.
    const QString words = swrSeverityWords(severity);
    return severity == SwrSeverityTable.front().severity ? QStringLiteral("SWR ") + words : words;
}

} // namespace platform
