#include "shell/IniFile.h"

#include "platform/TextFile.h"

#include <QByteArrayView>
#include <QFileInfo>
#include <utility>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

struct Span
{
    qsizetype begin = 0;
    qsizetype end = 0;
};

Span trimmed(const QByteArray &bytes, Span s)
{
    while (s.begin < s.end && isBlank(bytes.at(s.begin)))
        ++s.begin;
    while (s.end > s.begin && isBlank(bytes.at(s.end - 1)))
        --s.end;
    return s;
}

// Compared without converting unless the lengths already agree, so a huge damaged line
// costs no more than one look at its length.
bool sameName(const QByteArray &bytes, Span s, QStringView name)
{
    if (s.end - s.begin != name.size())
        return false;
    const QString text = QString::fromLatin1(bytes.constData() + s.begin, s.end - s.begin);
    return QStringView(text).compare(name, Qt::CaseInsensitive) == 0;
}

// Where one key stands in the file, or where it would go.
struct Location
{
    bool keyFound = false;
    qsizetype valueBegin = 0; // first byte of the value, after the '=' and its blanks
    qsizetype keyLineEnd = 0; // end of the key line, before its line end (trailing blanks go)

    bool sectionFound = false;
    qsizetype lastLineEnd = 0;  // last non-blank line of the first matching section
    qsizetype lastLineNext = 0; // start of the line after it
    bool lastLineTerminated = false;

    bool fileEndsBlank = true; // the file is empty or its last line is blank
    QByteArray lineEnd;        // the file's own line end
};

Location locate(const QByteArray &bytes, QStringView section, QStringView key)
{
    const QStringView sectionName = section.trimmed();
    const QStringView keyName = key.trimmed();

    Location loc;
    const qsizetype firstNewline = bytes.indexOf('\n');
    loc.lineEnd = (firstNewline > 0 && bytes.at(firstNewline - 1) == '\r') || firstNewline < 0
                      ? QByteArray("\r\n")
                      : QByteArray("\n");

    enum class Where { None, Matching, Other };
    Where where = Where::None;
    bool inFirstMatching = false;

    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype newline = bytes.indexOf('\n', start);
        const bool terminated = newline >= 0;
        if (!terminated)
            newline = bytes.size();
        qsizetype end = newline;
        if (terminated && end > start && bytes.at(end - 1) == '\r')
            --end;
        const qsizetype next = terminated ? newline + 1 : bytes.size();

        const Span line = trimmed(bytes, {start, end});
        const bool blank = line.begin == line.end;
        loc.fileEndsBlank = blank;

        if (!blank && bytes.at(line.begin) == '[') {
            const qsizetype close =
                QByteArrayView(bytes).sliced(line.begin, line.end - line.begin).indexOf(']');
            const bool matches =
                close > 0 &&
                sameName(bytes, trimmed(bytes, {line.begin + 1, line.begin + close}), sectionName);
            where = matches ? Where::Matching : Where::Other;
            inFirstMatching = matches && !loc.sectionFound;
            if (matches)
                loc.sectionFound = true;
        } else if (!blank && where == Where::Matching && !loc.keyFound) {
            const qsizetype eq =
                QByteArrayView(bytes).sliced(line.begin, line.end - line.begin).indexOf('=');
            if (eq >= 0 &&
                sameName(bytes, trimmed(bytes, {line.begin, line.begin + eq}), keyName)) {
                loc.keyFound = true;
                loc.valueBegin = trimmed(bytes, {line.begin + eq + 1, line.end}).begin;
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
    const Location loc = locate(contents, section, key);
    if (!loc.keyFound)
        return std::nullopt;
    const Span value = trimmed(contents, {loc.valueBegin, loc.keyLineEnd});
    return QString::fromLatin1(contents.constData() + value.begin, value.end - value.begin);
}

bool IniFile::canStore(QStringView section, QStringView key, QStringView value)
{
    if (section.trimmed().isEmpty() || key.trimmed().isEmpty())
        return false;
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    if (section.contains(QLatin1Char(']')) || key.contains(QLatin1Char('=')))
        return false;
    // A key that opens with '[' would be read back as a section header.
    if (key.trimmed().startsWith(QLatin1Char('[')))
        return false;
    return isLatin1(section) && isLatin1(key) && isLatin1(value);
}

std::optional<QByteArray> IniFile::withValue(const QByteArray &contents, QStringView section,
                                             QStringView key, QStringView value)
{
    if (!canStore(section, key, value))
        return std::nullopt;
    const Location loc = locate(contents, section, key);
    const QByteArray valueBytes = value.toLatin1();

    if (loc.keyFound) {
        QByteArray out;
        out.reserve(contents.size() + valueBytes.size());
        out.append(QByteArrayView(contents).first(loc.valueBegin));
        out.append(valueBytes);
        out.append(QByteArrayView(contents).sliced(loc.keyLineEnd));
        return out;
    }

    const QByteArray keyLine = key.trimmed().toLatin1() + '=' + valueBytes;
    if (loc.sectionFound) {
        QByteArray out = contents;
        if (loc.lastLineTerminated)
            out.insert(loc.lastLineNext, keyLine + loc.lineEnd);
        else
            out.insert(loc.lastLineEnd, loc.lineEnd + keyLine + loc.lineEnd);
        return out;
    }

    QByteArray out = contents;
    if (!out.isEmpty()) {
        if (!out.endsWith('\n'))
            out.append(loc.lineEnd);
        if (!loc.fileEndsBlank)
            out.append(loc.lineEnd);
    }
    out.append('[' + section.trimmed().toLatin1() + ']' + loc.lineEnd);
    out.append(keyLine + loc.lineEnd);
    return out;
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
    return platform::writeFileAtomically(m_path, *updated);
}
