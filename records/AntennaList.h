#pragma once
// The antenna list file: one name per line, CR LF, in Latin-1 or, when its text is valid
// UTF-8, in UTF-8 (see platform/TextFile). The program only reads it and appends to it,
// in the encoding and line-end style it already uses, never changing a byte it had; it
// never creates it.

#include "platform/TextFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The whole text written for an addition (old lines with their line ends, then the new
// name) may not pass this many characters.
constexpr int MaxAntennaListChars = 32767;

// First letter of every word upper case, every other letter lower case; words are
// separated by white space ("inverted vee 40m" -> "Inverted Vee 40m"). A Latin-1 letter
// whose partner lies outside Latin-1 (the micro sign, y with diaeresis) keeps its form.
QString ProperCase(const QString &text);

// The lines of the list file and its encoding, or nothing when the path is empty or no file
// is there. A file with no sign of UTF-8 (empty, plain ASCII) counts as Latin-1.
std::optional<platform::TextLines> readAntennaList(const QString &path);

enum class AntennaNameProblem {
    None,
    ControlCharacter, // a line break, tab or other control character would break the file
    NotStorable,      // a character the file's encoding cannot hold
};
AntennaNameProblem
antennaNameProblem(const QString &name,
                   platform::TextEncoding encoding = platform::TextEncoding::Latin1);

// The new file contents: the old bytes exactly as they were, then the name and a line end,
// in the file's own encoding and line-end style (CR LF when it has none yet; a last line
// without one gets one first). Nothing when the text would pass MaxAntennaListChars or a
// character cannot be stored. A plain ASCII list whose new name in Latin-1 would make it
// valid UTF-8 takes the name in UTF-8, so that it reads back as it was given.
// Why an addition was refused: the text would pass the limit, or the new bytes would make
// an 8-bit list read in another encoding where UTF-8 cannot help (one that begins like
// UTF-16, with its mark and an odd length, would turn into UTF-16).
enum class AntennaAppendRefusal { None, TooLong, WouldChangeEncoding };
std::optional<QByteArray> appendedAntennaList(const QByteArray &old, const QString &name,
                                              AntennaAppendRefusal *refusal = nullptr);
