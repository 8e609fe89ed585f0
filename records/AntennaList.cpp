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
        result.append(wordStart ? c.toUpper() : c.toLower());
        wordStart = false;
    }
    return result;
}

std::optional<QStringList> readAntennaList(const QString &path)
{
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return std::nullopt;
    return platform::readLatin1Lines(path);
}

AntennaNameProblem antennaNameProblem(const QString &name)
{
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0))
            return AntennaNameProblem::ControlCharacter;
        if (u > 0xFF)
            return AntennaNameProblem::NotStorable;
    }
    return AntennaNameProblem::None;
}

std::optional<QByteArray> appendedAntennaList(const QStringList &lines, const QString &name)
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
    return text.toLatin1();
}
