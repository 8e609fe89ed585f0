#pragma once
// A private-profile (INI) file: "[section]" headers followed by "key=value" lines, read and
// written one key at a time. Section and key names compare without regard to letter case.
//
// Text. A file that starts with FF FE or FE FF is UTF-16 (little or big endian); one that
// starts with the UTF-8 mark EF BB BF, or that is valid UTF-8 and not plain ASCII, is UTF-8;
// anything else is Latin-1. A mark is not part of the first line. CR, LF and CR LF each end a
// line. Blanks are space, tab, vertical tab, form feed, NUL and Ctrl-Z (the last two are left
// behind after values by some editors); a no-break space is a character like any other.
//
// Reading. Blanks around a name or value do not count; then one pair of matching quotes ("
// or ') around a value is taken off, so Band="12" reads 12 and K=" a " reads " a ".
//
// Writing. A write changes only the one line it concerns (or adds the lines it needs): every
// other byte of the file, the mark, comments, blank lines, damaged lines and line ends
// included, stays as it was. The file keeps its encoding, with one exception: where the new
// text in Latin-1 would make the file valid UTF-8, a plain ASCII file (which reads alike in
// both) takes the new text in UTF-8, and any other file is left as it was (the write fails).
// New lines take the file's first line end (CR LF in a file that has none). A value goes
// between the '=' and its blanks and the end of the line (trailing blanks go); a value that
// reading would change (blanks at either end, or a matching pair of quotes around it) is
// written in double quotes, so every value reads back exactly as written and writing it
// again changes nothing. The new file replaces the old one in a single rename where the
// folder allows; where it does not, or where the file has further hard links, it is
// rewritten in place, and a write that fails leaves the old contents
// (platform::replaceFileContents).
//
// Damaged files are read as far as they make sense: lines that are neither a section header
// nor hold a '=' are skipped, keys before the first header belong to no section, and a
// header without its closing ']' opens a section that nothing can name. A section name that
// appears more than once is one section spread over several places: the first matching key
// in file order is the one read, and the one a write replaces; a new key goes to the end of
// the first of them. An odd last byte of a UTF-16 file is kept as it is.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The value of the key as read above, or defaultValue when the file, the section or the
    // key is missing or the file cannot be read.
    QString readString(QStringView section, QStringView key,
                       const QString &defaultValue = QString()) const;

    // Sets the key, creating the file, the section and the key as needed. Fails, leaving
    // the file as it was, when the directory is missing, the file exists but cannot be read
    // or replaced, or a name or the value cannot be stored on one line (see canStore).
    bool writeString(QStringView section, QStringView key, QStringView value) const;

    // The same two operations on the contents of a file held in memory.
    static std::optional<QString> valueIn(const QByteArray &contents, QStringView section,
                                          QStringView key);
    static std::optional<QByteArray> withValue(const QByteArray &contents, QStringView section,
                                               QStringView key, QStringView value);

    // Whether a write of these names and value could be read back as written: names not
    // blank, no line breaks anywhere, no ']' in the section name, no '=' in the key, a key
    // that does not open with '[', and all three in Latin-1 (so they fit every encoding).
    static bool canStore(QStringView section, QStringView key, QStringView value);

private:
    QString m_path;
};
