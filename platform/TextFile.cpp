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

namespace {

constexpr char Utf8Mark[] = "\xEF\xBB\xBF";

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF, no cut sequence.
// Sets sawMultiByte when a character outside ASCII is met.
bool isValidUtf8(const char *data, qsizetype size, bool &sawMultiByte)
{
    const auto *p = reinterpret_cast<const unsigned char *>(data);
    qsizetype i = 0;
    while (i < size) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        int more = 0;
        unsigned char low = 0x80; // bounds of the second byte
        unsigned char high = 0xBF;
        if (b >= 0xC2 && b <= 0xDF) {
            more = 1;
        } else if (b >= 0xE0 && b <= 0xEF) {
            more = 2;
            if (b == 0xE0)
                low = 0xA0; // overlong below U+0800
            else if (b == 0xED)
                high = 0x9F; // surrogates U+D800 to U+DFFF
        } else if (b >= 0xF0 && b <= 0xF4) {
            more = 3;
            if (b == 0xF0)
                low = 0x90; // overlong below U+10000
            else if (b == 0xF4)
                high = 0x8F; // past U+10FFFF
        } else {
            return false;
        }
        if (size - i - 1 < more)
            return false;
        if (p[i + 1] < low || p[i + 1] > high)
            return false;
        for (int k = 2; k <= more; ++k)
            if (p[i + k] < 0x80 || p[i + k] > 0xBF)
                return false;
        sawMultiByte = true;
        i += more + 1;
    }
    return true;
}

} // namespace

namespace {

bool isUtf16(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf16LeWithMark || encoding == TextEncoding::Utf16BeWithMark;
}

QString fromUtf16(const QByteArray &bytes, bool littleEndian)
{
    const qsizetype start = bytes.startsWith(littleEndian ? "\xFF\xFE" : "\xFE\xFF") ? 2 : 0;
    QString text;
    text.reserve((bytes.size() - start) / 2);
    for (qsizetype i = start; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        text.append(
            QChar(littleEndian ? char16_t(first | second << 8) : char16_t(first << 8 | second)));
    }
    return text;
}

QByteArray toUtf16(QStringView text, bool littleEndian)
{
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes.append(littleEndian ? low : high);
        bytes.append(littleEndian ? high : low);
    }
    return bytes;
}

} // namespace

TextEncoding detectTextEncoding(const QByteArray &bytes)
{
    // UTF-16 with its mark, in whole 16-bit units (what a Windows editor saves as
    // "Unicode"); an odd byte count is no UTF-16 text.
    if (bytes.size() % 2 == 0 && bytes.startsWith("\xFF\xFE"))
        return TextEncoding::Utf16LeWithMark;
    if (bytes.size() % 2 == 0 && bytes.startsWith("\xFE\xFF"))
        return TextEncoding::Utf16BeWithMark;
    bool sawMultiByte = false;
    if (bytes.startsWith(Utf8Mark))
        return isValidUtf8(bytes.constData() + 3, bytes.size() - 3, sawMultiByte)
                   ? TextEncoding::Utf8WithMark
                   : TextEncoding::Latin1;
    if (isValidUtf8(bytes.constData(), bytes.size(), sawMultiByte) && sawMultiByte)
        return TextEncoding::Utf8;
    return TextEncoding::Latin1;
}

QString decodeText(const QByteArray &bytes, TextEncoding encoding)
{
    switch (encoding) {
    case TextEncoding::Latin1:
        break;
    case TextEncoding::Utf8WithMark:
    case TextEncoding::Utf8: {
        QByteArrayView rest(bytes);
        if (encoding == TextEncoding::Utf8WithMark && rest.startsWith(Utf8Mark))
            rest = rest.sliced(3);
        // Qt's decoder drops a mark at the start of what it is given; a mark after the
        // file's own one is text (U+FEFF) and stays.
        QString text;
        while (rest.startsWith(Utf8Mark)) {
            text += QChar(0xFEFF);
            rest = rest.sliced(3);
        }
        return text + QString::fromUtf8(rest);
    }
    case TextEncoding::Utf16LeWithMark:
        return fromUtf16(bytes, true);
    case TextEncoding::Utf16BeWithMark:
        return fromUtf16(bytes, false);
    }
    return QString::fromLatin1(bytes);
}

std::optional<QByteArray> encodeText(QStringView text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Latin1) {
        for (QChar c : text)
            if (c.unicode() > 0xFF)
                return std::nullopt;
        return text.toLatin1();
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            return std::nullopt;
    }
    if (isUtf16(encoding))
        return toUtf16(text, encoding == TextEncoding::Utf16LeWithMark);
    return text.toUtf8();
}

QStringList splitTextLines(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        lines.append(text.mid(start, end - start).toString());
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() &&
            text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

std::optional<TextLines> readTextLines(const QString &path)
{
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return std::nullopt;
    TextLines result;
    result.encoding = detectTextEncoding(*bytes);
    result.lines = splitTextLines(decodeText(*bytes, result.encoding));
    return result;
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
