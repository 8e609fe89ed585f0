#pragma once
// Plain 8-bit text files (the antenna list, the tips): read line by line, written whole
// through a temporary file that replaces the old one, so that a crash or a full disk never
// leaves a half-written file behind.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace platform {

// Splits 8-bit text into lines: CR LF or LF end a line, a last line without terminator
// counts, a terminator at the very end adds no empty line. Bytes are read as Latin-1.
QStringList splitLatin1Lines(const QByteArray &bytes);

// The lines of the file, or nothing when the path is empty or the file cannot be read.
std::optional<QStringList> readLatin1Lines(const QString &path);

// How the bytes of a text file are read and written: Latin-1 unless the text is valid
// UTF-8, with or without the byte order mark EF BB BF, or UTF-16 with its mark.
enum class TextEncoding {
    Latin1,
    Utf8,            // valid UTF-8 with at least one character outside ASCII, no mark
    Utf8WithMark,    // valid UTF-8 after the mark
    Utf16LeWithMark, // FF FE, then 16-bit units low byte first; an even byte count
    Utf16BeWithMark, // FE FF, then 16-bit units high byte first; an even byte count
};

// UTF-16 for an even number of bytes after its mark; otherwise Latin-1 for text with no
// sign of UTF-8: plain ASCII (which both read alike), text that is not valid UTF-8 (also
// after a mark), and empty text.
TextEncoding detectTextEncoding(const QByteArray &bytes);

// The text of bytes in their encoding, the mark left out.
QString decodeText(const QByteArray &bytes, TextEncoding encoding);

// The bytes of text in encoding (the mark not included); nothing when a character cannot be
// stored in it (Latin-1 holds U+0000 to U+00FF only; a lone surrogate fits nowhere).
// A lone surrogate in UTF-16 text that is read stays as it is (decodeText keeps every
// 16-bit unit).
std::optional<QByteArray> encodeText(QStringView text, TextEncoding encoding);

// Splits text into lines: CR LF, LF and a lone CR each end a line, a last line without
// terminator counts, a terminator at the very end adds no empty line.
QStringList splitTextLines(QStringView text);

struct TextLines
{
    QStringList lines;
    TextEncoding encoding = TextEncoding::Latin1;
};
// The lines of the file read in its own encoding, or nothing when the path is empty or the
// file cannot be read.
std::optional<TextLines> readTextLines(const QString &path);

// Whole-file contents, or nothing.
std::optional<QByteArray> readWholeFile(const QString &path);

// Writes bytes to a temporary file beside path and renames it over path. The old file
// stays as it was when anything fails. Returns true on success.
bool writeFileAtomically(const QString &path, const QByteArray &bytes);

// Replaces the contents of the file at path with bytes, creating it when it is missing; the
// old contents stay when this fails. Goes through writeFileAtomically where it can. Where it
// cannot (the folder takes no new file) or must not (the file has further hard links, which
// a rename would cut off), an existing file is written in place: the whole new contents,
// flushed and synced, and the old contents, held in memory, written back when that fails.
bool replaceFileContents(const QString &path, const QByteArray &bytes);

} // namespace platform
