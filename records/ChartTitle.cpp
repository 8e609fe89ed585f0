/*
 * Joins the date in locale short form, the antenna and the band item into the graph title.
 */
#include "records/ChartTitle.h"

QString ChartTitle(const QString &antenna, const QString &bandItem, const QDate &date,
                   const QLocale &locale)
{
    return locale.toString(date, QLocale::ShortFormat) + QStringLiteral(": ") + antenna +
           QStringLiteral(", ") + bandItem;
}
