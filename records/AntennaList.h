#pragma once
// The antenna list file: 8-bit text, one name per line, CR LF. The program only reads it
// and appends to it; it never creates it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The whole text written for an addition (old lines with their line ends, then the new
// name) may not pass this many characters.
constexpr int MaxAntennaListChars = 32767;

// First letter of every word upper case, every other letter lower case; words are
// separated by white space ("inverted vee 40m" -> "Inverted Vee 40m").
QString ProperCase(const QString &text);

// The lines of the list file, or nothing when the path is empty or no file is there.
std::optional<QStringList> readAntennaList(const QString &path);

enum class AntennaNameProblem {
    None,
    ControlCharacter, // a line break, tab or other control character would break the file
    NotStorable,      // a character outside the file's 8-bit character set
};
AntennaNameProblem antennaNameProblem(const QString &name);

// The new file contents: every old line followed by CR LF, then the name and CR LF; nothing
// when the text would pass MaxAntennaListChars.
std::optional<QByteArray> appendedAntennaList(const QStringList &lines, const QString &name);
