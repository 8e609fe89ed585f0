#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>

namespace platform {

QStringList splitLatin1Lines(const QByteArray &bytes)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool terminated = end >= 0;
        if (!terminated)
            end = bytes.size();
        qsizetype len = end - start;
        if (terminated && len > 0 && bytes.at(end - 1) == '\r')
            --len;
        lines.append(QString::fromLatin1(bytes.constData() + start, len));
        start = end + 1;
    }
    return lines;
}

std::optional<QByteArray> readWholeFile(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

std::optional<QStringList> readLatin1Lines(const QString &path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    return splitLatin1Lines(*bytes);
}

bool writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace platform
