#include "shell/IniFile.h"

#include "platform/TextFile.h"

#include <QFileInfo>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <utility>

namespace {

// What a value, a name and the space around them are made of. NUL and Ctrl-Z count as blanks
// because editors and old tools leave them after the last character of a line.
bool isBlank(QChar c)
{
    switch (c.unicode()) {
    case ' ':
    case '\t':
    case '\v':
    case '\f':
    case 0x00:
    case 0x1A:
        return true;
    default:
        return false;
    }
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isQuote(QChar c)
{
    return c == QLatin1Char('"') || c == QLatin1Char('\'');
}

QStringView trimmedBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlank(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back()))
        text.chop(1);
    return text;
}

// The file as text units: one unit per byte for 8-bit files (so that every byte, valid or
// not, comes back as it was), one per 16-bit code unit for UTF-16 files.
enum class Encoding { Latin1, Utf8, Utf16LE, Utf16BE };

struct Units
{
    Encoding encoding = Encoding::Latin1;
    QByteArray mark; // the byte-order mark, kept as it was
    QString text;
    QByteArray tail; // an odd last byte of a UTF-16 file
};

bool isValidUtf8WithNonAscii(QByteArrayView bytes)
{
    return bytes.isValidUtf8() &&
           std::any_of(bytes.begin(), bytes.end(), [](char c) { return uchar(c) >= 0x80; });
}

Units unitsOf(const QByteArray &bytes)
{
    Units u;
    const QByteArrayView all(bytes);
    if (all.startsWith("\xFF\xFE") || all.startsWith("\xFE\xFF")) {
        u.encoding = uchar(bytes.at(0)) == 0xFF ? Encoding::Utf16LE : Encoding::Utf16BE;
        u.mark = bytes.first(2);
        const qsizetype count = (bytes.size() - 2) / 2;
        u.text.resize(count);
        const uchar *p = reinterpret_cast<const uchar *>(bytes.constData()) + 2;
        for (qsizetype i = 0; i < count; ++i, p += 2) {
            u.text[i] = QChar(u.encoding == Encoding::Utf16LE ? qFromLittleEndian<quint16>(p)
                                                              : qFromBigEndian<quint16>(p));
        }
        u.tail = bytes.sliced(2 + 2 * count);
        return u;
    }
    QByteArrayView body = all;
    if (all.startsWith("\xEF\xBB\xBF")) {
        u.mark = bytes.first(3);
        body = all.sliced(3);
        u.encoding = Encoding::Utf8;
    } else if (isValidUtf8WithNonAscii(body)) {
        u.encoding = Encoding::Utf8;
    }
    u.text = QString::fromLatin1(body);
    return u;
}

QByteArray bytesOf(const Units &u)
{
    QByteArray out = u.mark;
    if (u.encoding == Encoding::Utf16LE || u.encoding == Encoding::Utf16BE) {
        out.resize(u.mark.size() + 2 * u.text.size());
        uchar *p = reinterpret_cast<uchar *>(out.data()) + u.mark.size();
        for (const QChar c : u.text) {
            if (u.encoding == Encoding::Utf16LE)
                qToLittleEndian<quint16>(c.unicode(), p);
            else
                qToBigEndian<quint16>(c.unicode(), p);
            p += 2;
        }
        return out + u.tail;
    }
    return out + u.text.toLatin1();
}

// A name or value as the file's units, and back.
QString toUnits(Encoding encoding, QStringView text)
{
    return encoding == Encoding::Utf8 ? QString::fromLatin1(text.toUtf8()) : text.toString();
}

QString fromUnits(Encoding encoding, QStringView units)
{
    if (encoding != Encoding::Utf8)
        return units.toString();
    // A U+FEFF at the start of a name or value is text: the file's own mark was taken off
    // before (QString::fromUtf8 would drop it).
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                     QStringDecoder::Flag::ConvertInitialBom);
    return decoder.decode(units.toLatin1());
}

// Compared without converting unless the lengths could agree, so a huge damaged line costs
// no more than one look at its length.
bool sameName(Encoding encoding, QStringView units, QStringView name)
{
    const bool couldAgree = encoding == Encoding::Utf8
                                ? units.size() >= name.size() && units.size() <= 4 * name.size()
                                : units.size() == name.size();
    return couldAgree &&
           QStringView(fromUnits(encoding, units)).compare(name, Qt::CaseInsensitive) == 0;
}

// Where one key stands in the text, or where it would go.
struct Location
{
    bool keyFound = false;
    qsizetype valueBegin = 0; // first unit of the value, after the '=' and its blanks
    qsizetype keyLineEnd = 0; // end of the key line, before its line end

    bool sectionFound = false;
    qsizetype lastLineEnd = 0;  // last non-blank line of the first matching section
    qsizetype lastLineNext = 0; // start of the line after it
    bool lastLineTerminated = false;

    bool fileEndsBlank = true; // the file is empty or its last line is blank
    QString lineEnd;           // the file's own line end: its first one, else CR LF
};

// Finds line ends front to back; each search runs over a stretch of text once, so a huge
// line costs one pass.
class LineEnds
{
public:
    explicit LineEnds(QStringView text) : m_text(text) {}

    // The first CR or LF at or after from, or the end of the text.
    qsizetype from(qsizetype from)
    {
        if (m_cr != -1 && m_cr < from)
            m_cr = m_text.indexOf(QLatin1Char('\r'), from);
        if (m_lf != -1 && m_lf < from)
            m_lf = m_text.indexOf(QLatin1Char('\n'), from);
        if (m_cr < 0)
            return m_lf < 0 ? m_text.size() : m_lf;
        return m_lf < 0 ? m_cr : std::min(m_cr, m_lf);
    }

private:
    QStringView m_text;
    qsizetype m_cr = -2; // -2 not looked for yet, -1 none left
    qsizetype m_lf = -2;
};

QString firstLineEnd(QStringView text)
{
    const qsizetype at = LineEnds(text).from(0);
    if (at == text.size())
        return QStringLiteral("\r\n");
    if (text[at] == QLatin1Char('\n'))
        return QStringLiteral("\n");
    return at + 1 < text.size() && text[at + 1] == QLatin1Char('\n') ? QStringLiteral("\r\n")
                                                                     : QStringLiteral("\r");
}

Location locate(QStringView text, Encoding encoding, QStringView sectionName, QStringView keyName)
{
    Location loc;
    loc.lineEnd = firstLineEnd(text);

    enum class Where { None, Matching, Other };
    Where where = Where::None;
    bool inFirstMatching = false;

    LineEnds lineEnds(text);
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype end = lineEnds.from(start);
        const bool terminated = end < text.size();
        qsizetype next = end;
        if (terminated) {
            next = end + 1;
            if (text[end] == QLatin1Char('\r') && next < text.size() &&
                text[next] == QLatin1Char('\n'))
                ++next;
        }

        const QStringView line = trimmedBlanks(text.sliced(start, end - start));
        const bool blank = line.isEmpty();
        loc.fileEndsBlank = blank;

        if (!blank && line.front() == QLatin1Char('[')) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            const bool matches =
                close > 0 &&
                sameName(encoding, trimmedBlanks(line.sliced(1, close - 1)), sectionName);
            where = matches ? Where::Matching : Where::Other;
            inFirstMatching = matches && !loc.sectionFound;
            if (matches)
                loc.sectionFound = true;
        } else if (!blank && where == Where::Matching && !loc.keyFound) {
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (eq >= 0 && sameName(encoding, trimmedBlanks(line.first(eq)), keyName)) {
                loc.keyFound = true;
                const QStringView value = trimmedBlanks(line.sliced(eq + 1));
                loc.valueBegin = value.isEmpty() ? end : value.data() - text.data();
                loc.keyLineEnd = end;
            }
        }

        if (!blank && inFirstMatching) {
            loc.lastLineEnd = end;
            loc.lastLineNext = next;
            loc.lastLineTerminated = terminated;
        }
        start = next;
    }
    return loc;
}

// The value as read: blanks around it go, then one pair of matching quotes around it.
QString readValue(QStringView stored)
{
    if (stored.size() >= 2 && isQuote(stored.front()) && stored.back() == stored.front())
        stored = stored.sliced(1, stored.size() - 2);
    return stored.toString();
}

// The value as written: in quotes where reading would otherwise change it.
QString storedValue(QStringView value)
{
    const bool needsQuotes =
        !value.isEmpty() &&
        (isBlank(value.front()) || isBlank(value.back()) ||
         (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front()));
    if (!needsQuotes)
        return value.toString();
    return QLatin1Char('"') + value.toString() + QLatin1Char('"');
}

bool isLatin1(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xFF)
            return false;
    }
    return true;
}

bool hasLineBreak(QStringView text)
{
    return text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r'));
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniFile::valueIn(const QByteArray &contents, QStringView section,
                                        QStringView key)
{
    const Units units = unitsOf(contents);
    const QStringView text(units.text);
    const Location loc = locate(text, units.encoding, trimmedBlanks(section), trimmedBlanks(key));
    if (!loc.keyFound)
        return std::nullopt;
    const QStringView stored =
        trimmedBlanks(text.sliced(loc.valueBegin, loc.keyLineEnd - loc.valueBegin));
    return readValue(fromUnits(units.encoding, stored));
}

bool IniFile::canStore(QStringView section, QStringView key, QStringView value)
{
    if (trimmedBlanks(section).isEmpty() || trimmedBlanks(key).isEmpty())
        return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    // A key that opens with '[' would be read back as a section header.
    if (trimmedBlanks(key).startsWith(QLatin1Char('[')))
        return false;
    return isLatin1(section) && isLatin1(key) && isLatin1(value);
}

namespace {

QByteArray withValueIn(Units units, QStringView sectionName, QStringView keyName, QStringView value)
{
    const Encoding encoding = units.encoding;
    const Location loc = locate(units.text, encoding, sectionName, keyName);
    const QString valueUnits = toUnits(encoding, storedValue(value));
    QString &text = units.text;

    if (loc.keyFound) {
        text.replace(loc.valueBegin, loc.keyLineEnd - loc.valueBegin, valueUnits);
        return bytesOf(units);
    }

    const QString keyLine = toUnits(encoding, keyName) + QLatin1Char('=') + valueUnits;
    if (loc.sectionFound) {
        if (loc.lastLineTerminated)
            text.insert(loc.lastLineNext, keyLine + loc.lineEnd);
        else
            text.insert(loc.lastLineEnd, loc.lineEnd + keyLine + loc.lineEnd);
        return bytesOf(units);
    }

    if (!text.isEmpty()) {
        if (!isLineEnd(text.back()))
            text.append(loc.lineEnd);
        if (!loc.fileEndsBlank)
            text.append(loc.lineEnd);
    }
    text.append(QLatin1Char('[') + toUnits(encoding, sectionName) + QLatin1Char(']') + loc.lineEnd);
    text.append(keyLine + loc.lineEnd);
    return bytesOf(units);
}

} // namespace

std::optional<QByteArray> IniFile::withValue(const QByteArray &contents, QStringView section,
                                             QStringView key, QStringView value)
{
    if (!canStore(section, key, value))
        return std::nullopt;
    const Units units = unitsOf(contents);
    const QStringView sectionName = trimmedBlanks(section);
    const QStringView keyName = trimmedBlanks(key);
    QByteArray written = withValueIn(units, sectionName, keyName, value);
    // Latin-1 bytes can add up to valid UTF-8 ("Ã©" is C3 A9), and the file would then read
    // as UTF-8. A file that was plain ASCII reads the same in UTF-8, so the new text is
    // written in UTF-8; in any other file the write would change what it says, so it fails.
    if (units.encoding == Encoding::Latin1 && unitsOf(written).encoding != Encoding::Latin1) {
        if (!QByteArrayView(contents).isValidUtf8()) // Latin-1 and valid UTF-8: plain ASCII
            return std::nullopt;
        Units utf8 = units;
        utf8.encoding = Encoding::Utf8;
        written = withValueIn(utf8, sectionName, keyName, value);
    }
    return written;
}

QString IniFile::readString(QStringView section, QStringView key, const QString &defaultValue) const
{
    const std::optional<QByteArray> contents = platform::readWholeFile(m_path);
    if (!contents)
        return defaultValue;
    return valueIn(*contents, section, key).value_or(defaultValue);
}

bool IniFile::writeString(QStringView section, QStringView key, QStringView value) const
{
    if (m_path.isEmpty() || !canStore(section, key, value))
        return false;
    QByteArray contents;
    if (QFileInfo::exists(m_path)) {
        // Starting afresh over a file we cannot read would throw its contents away.
        const std::optional<QByteArray> existing = platform::readWholeFile(m_path);
        if (!existing)
            return false;
        contents = *existing;
    }
    const std::optional<QByteArray> updated = withValue(contents, section, key, value);
    if (!updated)
        return false;
    return platform::replaceFileContents(m_path, *updated);
}
