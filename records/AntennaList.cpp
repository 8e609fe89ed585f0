#include "records/AntennaList.h"

#include "platform/TextFile.h"

#include <QFileInfo>

QString ProperCase(const QString &text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (QChar c : text) {
        if (c.isSpace()) {
            wordStart = true;
            result.append(c);
            continue;
        }
        // Character by character, so that letters without a one-letter case partner (such
        // as the sharp s) keep their length.
        const QChar changed = wordStart ? c.toUpper() : c.toLower();
        result.append(c.unicode() <= 0xFF && changed.unicode() > 0xFF ? c : changed);
        wordStart = false;
    }
    return result;
}

std::optional<platform::TextLines> readAntennaList(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return platform::readTextLines(path);
}

AntennaNameProblem antennaNameProblem(const QString &name, platform::TextEncoding encoding)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            return AntennaNameProblem::ControlCharacter;
    }
    if (!platform::encodeText(name, encoding))
        return AntennaNameProblem::NotStorable;
    return AntennaNameProblem::None;
}

namespace {

// The line end the text already uses (its first one), CR LF for text without any.
QString lineEndOf(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n')
            return QStringLiteral("\n");
        if (text[i] == u'\r')
            return i + 1 < text.size() && text[i + 1] == u'\n' ? QStringLiteral("\r\n")
                                                               : QStringLiteral("\r");
    }
    return QStringLiteral("\r\n");
}

} // namespace

std::optional<QByteArray> appendedAntennaList(const QByteArray &old, const QString &name,
                                              AntennaAppendRefusal *refusal)
{
    const auto refuse = [refusal](AntennaAppendRefusal why) -> std::optional<QByteArray> {
        if (refusal)
            *refusal = why;
        return std::nullopt;
    };
    if (refusal)
        *refusal = AntennaAppendRefusal::None;
    const platform::TextEncoding encoding = platform::detectTextEncoding(old);
    const QString oldText = platform::decodeText(old, encoding);
    qsizetype chars = name.size();
    for (const QString &line : platform::splitTextLines(oldText))
        chars += line.size() + 2;
    if (chars > MaxAntennaListChars)
        return refuse(AntennaAppendRefusal::TooLong);

    const QString lineEnd = lineEndOf(oldText);
    QString added;
    if (!oldText.isEmpty() && !oldText.endsWith(u'\n') && !oldText.endsWith(u'\r'))
        added += lineEnd;
    added += name + lineEnd;
    // A lone CR at the end and the LF of an empty name would read as one line end.
    if (oldText.endsWith(u'\r') && added.startsWith(u'\n'))
        added.prepend(u'\r');
    auto tail = platform::encodeText(added, encoding);
    if (!tail)
        return std::nullopt;
    // A Latin-1 name can add up to valid UTF-8 ("\xC3\xA9", or the mark), and the list would
    // then read as UTF-8. Old bytes that were plain ASCII (no other Latin-1 list adds up to
    // valid UTF-8) read alike in UTF-8, so the name is written in UTF-8 instead.
    if (encoding == platform::TextEncoding::Latin1 &&
        platform::detectTextEncoding(old + *tail) != platform::TextEncoding::Latin1) {
        tail = platform::encodeText(added, platform::TextEncoding::Utf8);
        const platform::TextEncoding after = platform::detectTextEncoding(old + *tail);
        if (after != platform::TextEncoding::Utf8 && after != platform::TextEncoding::Utf8WithMark)
            return refuse(AntennaAppendRefusal::WouldChangeEncoding);
    } else if (platform::detectTextEncoding(old + *tail) != encoding) {
        return refuse(AntennaAppendRefusal::WouldChangeEncoding);
    }
    return old + *tail;
}
