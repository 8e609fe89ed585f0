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

std::optional<QByteArray> appendedAntennaList(const QStringList &lines, const QString &name,
                                              platform::TextEncoding encoding)
{
    QString text;
    for (const QString &line : lines) {
        text += line;
        text += QStringLiteral("\r\n");
    }
    text += name;
    if (text.size() > MaxAntennaListChars)
        return std::nullopt;
    text += QStringLiteral("\r\n");
    auto bytes = platform::encodeText(text, encoding);
    if (bytes && encoding == platform::TextEncoding::Utf8WithMark)
        bytes->prepend("\xEF\xBB\xBF");
    // A Latin-1 name can add up to valid UTF-8 ("\xC3\xA9", or the mark), and the list would
    // then read as UTF-8. Old lines that were plain ASCII (no other Latin-1 list adds up to
    // valid UTF-8) read alike in UTF-8, so the list is written in UTF-8 instead.
    if (bytes && encoding == platform::TextEncoding::Latin1 &&
        platform::detectTextEncoding(*bytes) != platform::TextEncoding::Latin1)
        bytes = platform::encodeText(text, platform::TextEncoding::Utf8);
    return bytes;
}
