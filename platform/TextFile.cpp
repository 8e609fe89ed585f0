#include "platform/TextFile.h"

#include <QFile>
#include <QSaveFile>
#include <sys/stat.h>
#include <unistd.h>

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
    // The bytes wait in the file's buffer: a write error (a full disk) shows only when they
    // go out, and commit would rename the short file over the old one all the same.
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

namespace {

bool hasFurtherHardLinks(const QString &path)
{
    struct stat st = {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_nlink > 1;
}

bool writeInPlace(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Read and write: without the old contents there would be nothing to put back. Unbuffered,
    // so that new bytes a failed write left behind cannot follow the old ones out.
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray old = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    const auto put = [&file](const QByteArray &contents) {
        return file.seek(0) && file.write(contents) == contents.size() && file.flush() &&
               file.resize(contents.size()) && ::fsync(file.handle()) == 0;
    };
    if (put(bytes))
        return true;
    file.unsetError();
    put(old);
    return false;
}

} // namespace

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    if (path.isEmpty())
        return false;
    if (!hasFurtherHardLinks(path) && writeFileAtomically(path, bytes))
        return true;
    return writeInPlace(path, bytes);
}

} // namespace platform
