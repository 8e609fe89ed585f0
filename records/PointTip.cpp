/*
 * Builds the hover tip of a graph point, one fact per line: the trimmed frequency label in MHz,
 * the SWR to two decimals, then the return loss to one decimal and the mismatch loss to three.
 * When swrLosses gives nothing for this SWR, the tip ends after the SWR line.
 */
#include "records/PointTip.h"

#include "platform/Numbers.h"
#include "records/SwrLosses.h"

namespace records {

QString pointTip(const QString &frequencyLabel, double swr, const QLocale &locale)
{
    QString tip = QStringLiteral("%1 MHz\nSWR %2")
                      .arg(frequencyLabel.trimmed(), platform::formatPattern(swr, 2, true, locale));
    const auto losses = swrLosses(swr);
    if (!losses)
        return tip;
    // A perfect match reflects nothing: its return loss has no end.
    tip += QStringLiteral("\nReturn loss %1")
               .arg(losses->returnLossDb
                        ? platform::formatPattern(*losses->returnLossDb, 1, true, locale) +
                              QStringLiteral(" dB")
                        : QStringLiteral("unlimited (no reflection)"));
    tip += QStringLiteral("\nMismatch loss %1 dB")
               .arg(platform::formatPattern(losses->mismatchLossDb, 3, true, locale));
    return tip;
}

} // namespace records
