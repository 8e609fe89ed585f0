/*
 * Builds a saved graph's file name from the cleaned antenna and band-item texts and the ISO date,
 * joined with '-'.
 */
#include "records/GraphFileName.h"

#include <QStringList>

namespace {

// Leading separators never appear, because a '-' is added only after a letter or digit, and
// trailing ones are chopped; " /Dipole/ " gives "Dipole".
QString safePart(const QString &text)
{
    QString part;
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            part += c;
        else if (!part.isEmpty() && !part.endsWith(u'-'))
            part += u'-';
    }
    while (part.endsWith(u'-'))
        part.chop(1);
    return part;
}

} // namespace

QString graphFileName(const QString &antenna, const QString &bandItem, QDate date,
                      const QString &extension)
{
    QStringList parts;
    for (const QString &text : {antenna, bandItem}) {
        const QString part = safePart(text);
        if (!part.isEmpty())
            parts << part;
    }
    if (date.isValid())
        parts << date.toString(Qt::ISODate);
    // When both texts reduce to nothing and the date is invalid, a fixed name keeps the result
    // from being only the extension.
    if (parts.isEmpty())
        parts << QStringLiteral("SWR-Graph");
    return parts.join(u'-') + u'.' + extension;
}
