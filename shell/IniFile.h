#pragma once
// A private-profile (INI) file: "[section]" headers followed by "key=value" lines, read and
// written one key at a time. Section and key names compare without regard to letter case,
// blanks around names and values do not count, and the text is 8-bit (Latin-1).
//
// A write changes only the one line it concerns (or adds the lines it needs): every other
// byte of the file, comments, blank lines, damaged lines and line ends included, stays as it
// was, and the new file replaces the old one in a single rename.
//
// Damaged files are read as far as they make sense: lines that are neither a section header
// nor hold a '=' are skipped, keys before the first header belong to no section, and a
// header without its closing ']' opens a section that nothing can name. A section name that
// appears more than once is one section spread over several places: the first matching key
// in file order is the one read, and the one a write replaces.

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>

class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    // The trimmed value of the key, or defaultValue when the file, the section or the key
    // is missing or the file cannot be read.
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
    // empty, no line breaks anywhere, no ']' in the section name, no '=' in the key, and
    // all three in Latin-1.
    static bool canStore(QStringView section, QStringView key, QStringView value);

private:
    QString m_path;
};
