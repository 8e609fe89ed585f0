/*
 * Tests IniFile. valueIn reads one value from a file's raw bytes, withValue returns the bytes with
 * one value set (or nullopt when the value could not be read back as written), and an IniFile
 * object applies the same rules to a file on disk through readString and writeString. The tables
 * cover the reading rules: names ignore case, blanks are trimmed, one pair of quotes is removed,
 * the first duplicate wins, and byte-order marks and line ends are handled. They also check that a
 * write changes only its own line and keeps the encoding and line-end style, and that writing a
 * value again changes nothing. The file tests use TempDataDir and fixtures under ini/. They cover
 * missing, unwritable, hard-linked, huge, damaged and size-limited files, and check that a failed
 * write leaves the old bytes and no extra files.
 */
#include "shell/IniFile.h"

#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <csignal>
#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace std::string_view_literals;
using testing_support::ReadOnlyFolder;

namespace {

// Builds the array from pointer and length so that the NULs inside the sv literals are kept; a
// plain const char* would stop at the first one.
QByteArray bytes(std::string_view text)
{
    return QByteArray(text.data(), qsizetype(text.size()));
}

// Shows CR and LF as escapes, so a failed comparison shows which line ends differ; every other
// byte is passed through as it is.
std::string shown(const QByteArray &b)
{
    std::string out;
    for (const char c : b) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

// A fixture that fails to open is recorded as a failure, and the test carries on with whatever
// readAll returns.
QByteArray fixture(const QString &name)
{
    QFile f(testing_support::fixturePath(QStringLiteral("ini/") + name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// Hidden entries are listed too, so a temporary file left behind by a write would show up.
QStringList entries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Tells a write that replaced the file through a new file (new inode) from one made in place (same
// inode).
ino_t inode(const QString &path)
{
    struct stat st = {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    return st.st_ino;
}

} // namespace

TEST(IniFileTest, ReadsValues)
{
    // A nullopt value means nothing may be found. The cases show that a header without "]" ends
    // the current section but matches no name, that text after "]" is ignored, and that a key
    // missing from the first of two same-named sections is looked up in the later one
    // ("keyInSecondDuplicateSection"). Bytes that are not valid UTF-8 are read as Latin-1, as in
    // "latin1".
    const struct Case
    {
        const char *name;
        std::string_view contents;
        const char *section, *key;
        std::optional<const char *> value;
    } cases[] = {
        {"plain", "[S]\r\nK=v\r\n", "S", "K", "v"},
        {"lfOnly", "[S]\nK=v\n", "S", "K", "v"},
        {"noFinalLineEnd", "[S]\r\nK=v", "S", "K", "v"},
        {"namesIgnoreCase", "[user-Section]\nANTENNA=3\n", "USER-SECTION", "antenna", "3"},
        {"blanksTrimmed", "  [ S ]  \n \t K \t=  v w \t\n", "S", "K", "v w"},
        {"emptyValue", "[S]\nK=\n", "S", "K", ""},
        {"blankValue", "[S]\nK=  \t\n", "S", "K", ""},
        {"equalsInValue", "[S]\nK=a=b\n", "S", "K", "a=b"},
        {"latin1", "[S]\nK=\xE9t\xE9\n", "S", "K", "\xC3\xA9t\xC3\xA9"},
        {"missingSection", "[T]\nK=1\n", "S", "K", std::nullopt},
        {"missingKey", "[S]\nJ=1\n[T]\nK=2\n", "S", "K", std::nullopt},
        {"emptyFile", "", "S", "K", std::nullopt},
        {"keyBeforeAnySection", "K=1\n[S]\nJ=2\n", "S", "K", std::nullopt},
        {"lineWithoutEquals", "[S]\nK\nK=5\n", "S", "K", "5"},
        {"commentIsNoKey", "[S]\n;K=7\n", "S", "K", std::nullopt},
        {"headerWithoutBracketEndsSection", "[S]\nK=1\n[T\nK=2\n", "S", "K", "1"},
        {"headerWithoutBracketMatchesNothing", "[S\nK=2\n", "S", "K", std::nullopt},
        {"textAfterHeader", "[S] words\nK=4\n", "S", "K", "4"},
        {"duplicateKeyFirstWins", "[S]\nK=1\nK=2\n", "S", "K", "1"},
        {"duplicateSectionFirstWins", "[S]\nK=1\n[S]\nK=2\n", "S", "K", "1"},
        {"keyInSecondDuplicateSection", "[S]\nA=1\n[T]\nK=9\n[s]\nK=3\n", "S", "K", "3"},
        {"binaryBytes", "\x01\xFF\x00junk\n[S]\nK=\x7F\n"sv, "S", "K", "\x7F"},
        {"utf8MarkIsNotPartOfTheFirstLine", "\xEF\xBB\xBF[S]\r\nK=v\r\n", "S", "K", "v"},
        {"crAloneEndsALine", "[S]\rA=1\rK=v\r", "S", "K", "v"},
        {"mixedLineEnds", "[T]\rK=1\n[S]\r\nK=v\n\rJ=2", "S", "K", "v"},
        {"doubleQuotesRemoved", "[S]\nBand=\"12\"\n", "S", "Band", "12"},
        {"singleQuotesRemoved", "[S]\nK = '12' \n", "S", "K", "12"},
        {"quotesKeepInnerBlanks", "[S]\nK=\" a \"\n", "S", "K", " a "},
        {"onlyOnePairRemoved", "[S]\nK=\"\"a\"\"\n", "S", "K", "\"a\""},
        {"unmatchedQuotesKept", "[S]\nK=\"12'\n", "S", "K", "\"12'"},
        {"loneQuoteKept", "[S]\nK=\"\n", "S", "K", "\""},
        {"ctrlZAfterValue", "[S]\r\nK=12\x1A\r\n\x1A", "S", "K", "12"},
        {"nulAfterValue", "[S]\r\nK=12\x00\x00\r\n"sv, "S", "K", "12"},
        {"noBreakSpaceBelongsToTheKey", "[S]\n\xA0K=1\nK=2\n", "S", "\xC2\xA0K", "1"},
        {"keyWithoutNoBreakSpace", "[S]\n\xA0K=1\nK=2\n", "S", "K", "2"},
        {"noBreakSpaceBelongsToTheSection", "[\xA0S]\nK=1\n[S]\nK=2\n", "\xC2\xA0S", "K", "1"},
        {"utf8Text", "[S]\nK=\xC3\xA9t\xC3\xA9\n", "S", "K", "\xC3\xA9t\xC3\xA9"},
        {"utf16LittleEndian", "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xE9\0\r\0\n\0"sv, "S", "K",
         "\xC3\xA9"},
        {"utf16BigEndian",
         "\xFE\xFF\0[\0S\0]\0\n\0K\0=\0"
         "7\0\n"sv,
         "S", "K", "7"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QString> value = IniFile::valueIn(
            bytes(c.contents), QString::fromUtf8(c.section), QString::fromUtf8(c.key));
        EXPECT_EQ(value.has_value(), c.value.has_value());
        if (value && c.value) {
            // toStdString gives UTF-8, which is why the expected values are written as UTF-8 bytes
            // even for files stored in other encodings.
            EXPECT_EQ(value->toStdString(), *c.value);
        }
    }
}

// Found by fuzzing: a U+FEFF inside a UTF-8 file is text, not a mark to drop, at the start
// of a key or of a value alike.
TEST(IniFileTest, ZeroWidthNoBreakSpaceInsideAUtf8FileIsText)
{
    const QString mark(QChar(0xFEFF));
    const QByteArray contents = "[S]\n\xEF\xBB\xBFK=\xC3\xA9\nJ=\xEF\xBB\xBF\xC3\xA9\n";
    EXPECT_EQ(IniFile::valueIn(contents, QStringLiteral("S"), mark + QStringLiteral("K")),
              QString(QChar(0xE9)));
    // The mark belongs to the key's name, so the plain name finds nothing.
    EXPECT_EQ(IniFile::valueIn(contents, QStringLiteral("S"), QStringLiteral("K")), std::nullopt);
    EXPECT_EQ(IniFile::valueIn(contents, QStringLiteral("S"), QStringLiteral("J")),
              mark + QChar(0xE9));
}

TEST(IniFileTest, WritesChangeOnlyTheirOwnLine)
{
    // The after bytes are exact. A replaced value loses its old blanks and quotes, while the text
    // before it, such as "K = ", stays as it was. A new key goes after the section's last
    // non-blank line, and a new section follows a blank line. A file with no line end at all gets
    // CRLF, otherwise the file's own line end is used. A value with blanks at either end, or one
    // that quotes would be stripped from, is written inside double quotes.
    const struct Case
    {
        const char *name;
        std::string_view before;
        const char *section, *key, *value;
        std::string_view after;
    } cases[] = {
        {"replaceInPlace", "; c\r\n[S]\r\nA = 1 \r\nK = old  \r\n\r\n[T]\r\nK=x\r\n", "S", "K",
         "new", "; c\r\n[S]\r\nA = 1 \r\nK = new\r\n\r\n[T]\r\nK=x\r\n"},
        {"replaceKeepsNameSpelling", "[s]\nk=1\n", "S", "K", "2", "[s]\nk=2\n"},
        {"replaceEmptyValue", "[S]\nK=\nJ=1", "S", "K", "5", "[S]\nK=5\nJ=1"},
        {"addKeyAfterLastLineOfSection", "[S]\nA=1\n\n[T]\nB=2\n", "S", "K", "7",
         "[S]\nA=1\nK=7\n\n[T]\nB=2\n"},
        {"addKeyAfterGarbage", "[S]\nA=1\ngarbage\n\n[T]\n", "S", "K", "2",
         "[S]\nA=1\ngarbage\nK=2\n\n[T]\n"},
        {"addKeyToBareHeader", "[S]", "S", "K", "7", "[S]\r\nK=7\r\n"},
        {"addKeyToLastLineWithoutEnd", "[S]\nA=1", "S", "K", "7", "[S]\nA=1\nK=7\n"},
        {"addSection", "[S]\r\nA=1\r\n", "T", "K", "7", "[S]\r\nA=1\r\n\r\n[T]\r\nK=7\r\n"},
        {"addSectionAfterBlankLine", "[S]\nA=1\n\n", "T", "K", "7", "[S]\nA=1\n\n[T]\nK=7\n"},
        {"addSectionNoFinalLineEnd", "[S]\nA=1", "T", "K", "7", "[S]\nA=1\n\n[T]\nK=7\n"},
        {"emptyFile", "", "T", "K", "7", "[T]\r\nK=7\r\n"},
        {"duplicateKeyReplacesFirst", "[S]\nK=1\nK=2\n", "S", "K", "3", "[S]\nK=3\nK=2\n"},
        {"keyOnlyInLaterDuplicateSection", "[S]\nA=1\n[T]\n[S]\nK=1\n", "S", "K", "3",
         "[S]\nA=1\n[T]\n[S]\nK=3\n"},
        {"newKeyGoesToFirstDuplicateSection", "[S]\nA=1\n[S]\nB=1\n", "S", "K", "3",
         "[S]\nA=1\nK=3\n[S]\nB=1\n"},
        {"keyBeforeAnySectionUntouched", "K=1\n[S]\nA=1\n", "S", "K", "2", "K=1\n[S]\nA=1\nK=2\n"},
        {"damagedHeaderUntouched", "[S\nK=1\n", "S", "K", "2", "[S\nK=1\n\n[S]\nK=2\n"},
        {"binaryLinesKept", "junk\x00\xFF\x7F\n[S]\nK=1\n"sv, "S", "K", "2",
         "junk\x00\xFF\x7F\n[S]\nK=2\n"sv},
        {"latin1Value", "[S]\nK=1\n", "S", "K", "\xC3\xA9", "[S]\nK=\xE9\n"},
        {"namesTrimmed", "", " T ", " K ", "v", "[T]\r\nK=v\r\n"},
        {"utf8MarkKept", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "S", "K", "2", "\xEF\xBB\xBF[S]\r\nK=2\r\n"},
        {"utf8MarkNewSection", "\xEF\xBB\xBF[S]\r\nK=1\r\n", "T", "K", "2",
         "\xEF\xBB\xBF[S]\r\nK=1\r\n\r\n[T]\r\nK=2\r\n"},
        {"crOnlyReplace", "[S]\rK=1\rJ=2\r", "S", "K", "5", "[S]\rK=5\rJ=2\r"},
        {"crOnlyAddKey", "[S]\rA=1", "S", "K", "5", "[S]\rA=1\rK=5\r"},
        {"crOnlyAddSection", "[S]\rA=1\r", "T", "K", "5", "[S]\rA=1\r\r[T]\rK=5\r"},
        {"quotedValueReplaced", "[S]\nBand=\"12\"\n", "S", "Band", "3", "[S]\nBand=3\n"},
        {"ctrlZAfterValueReplaced", "[S]\r\nK=12\x1A\r\n", "S", "K", "3", "[S]\r\nK=3\r\n"},
        {"leadingBlankValueQuoted", "[S]\nK = 1\n", "S", "K", " 5", "[S]\nK = \" 5\"\n"},
        {"trailingBlankValueQuoted", "", "S", "K", "5\t", "[S]\r\nK=\"5\t\"\r\n"},
        {"valueInQuotesQuotedAgain", "", "S", "K", "'x'", "[S]\r\nK=\"'x'\"\r\n"},
        {"emptyValue", "[S]\nK = 1 \n", "S", "K", "", "[S]\nK = \n"},
        {"noBreakSpaceKey", "[S]\nK=1\n", "S", "\xC2\xA0K", "2", "[S]\nK=1\n\xA0K=2\n"},
        {"noBreakSpaceSection", "", "\xC2\xA0S", "K", "1", "[\xA0S]\r\nK=1\r\n"},
        {"utf8FileTakesUtf8", "[S]\nA=\xC3\xA9\n", "S", "K", "\xC3\xA9",
         "[S]\nA=\xC3\xA9\nK=\xC3\xA9\n"},
        // Found by fuzzing: Latin-1 bytes that add up to valid UTF-8 would make the file read
        // as UTF-8; a plain ASCII file takes the new text in UTF-8 instead.
        {"asciiFileTakesUtf8WhereLatin1ReadsAsUtf8", "[S]\nK=1\n", "S", "K", "\xC3\x83\xC2\xA9",
         "[S]\nK=\xC3\x83\xC2\xA9\n"},
        {"emptyFileTakesUtf8WhereLatin1ReadsAsUtf8", "", "\xC3\xAF\xC2\xBB\xC2\xBF", "N", "",
         "[\xC3\xAF\xC2\xBB\xC2\xBF]\r\nN=\r\n"},
        {"utf16LittleEndianReplace",
         "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0"
         "1\0"sv,
         "S", "K", "\xC3\xA9", "\xFF\xFE[\0S\0]\0\r\0\n\0K\0=\0\xE9\0"sv},
        {"utf16BigEndianAddSection", "\xFE\xFF\0[\0S\0]\0\n"sv, "T", "K", "1",
         "\xFE\xFF\0[\0S\0]\0\n\0\n\0[\0T\0]\0\n\0K\0=\0"
         "1\0\n"sv},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        const QString value = QString::fromUtf8(c.value);
        const std::optional<QByteArray> after =
            IniFile::withValue(bytes(c.before), section, key, value);
        // The sizes and reads below would be meaningless on nullopt, so the test stops here.
        ASSERT_TRUE(after.has_value());
        EXPECT_EQ(shown(*after), shown(bytes(c.after)));
        // Every written value must read back unchanged, which ties withValue to valueIn.
        EXPECT_EQ(IniFile::valueIn(*after, section, key), value);
    }
}

// Inputs found by a fuzz probe: every storable value reads back exactly as written, and
// writing it again leaves the file as it was.
TEST(IniFileTest, RewritingAValueIsStable)
{
    const struct Case
    {
        const char *name;
        std::string_view before;
        const char *section, *key, *value;
    } cases[] = {
        {"leadingBlank", "[S]\nK=1\n", "S", "K", " 5"},
        {"leadingTab", "[S]\nK = 1\n", "S", "K", "\t5"},
        {"trailingBlanks", "[S]\nK=1\n", "S", "K", "5  "},
        {"onlyBlanks", "[S]\nK=1\n", "S", "K", "   "},
        {"empty", "[S]\nK=1\n", "S", "K", ""},
        {"emptyAfterBlank", "[S]\nK= \n", "S", "K", ""},
        {"emptyNewKey", "[S]\nA=1", "S", "K", ""},
        {"emptyNewSection", "[S]\nA=1\n", "T", "K", ""},
        {"quotedText", "", "S", "K", "\"12\""},
        {"twoQuotes", "", "S", "K", "\"\""},
        {"loneQuote", "", "S", "K", "'"},
        {"ctrlZ", "", "S", "K", "\x1A"},
        {"noBreakSpaceValue", "", "S", "K",
         "\xC2\xA0"
         "5"},
        {"noBreakSpaceKey", "[S]\nK=1\n", "S", "\xC2\xA0K", "2"},
        {"noBreakSpaceSection", "[S]\nK=1\n", "\xC2\xA0S", "K", "2"},
        {"trailingNoBreakSpaceKey", "[S]\nK=1\n", "S", "K\xC2\xA0", "2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString section = QString::fromUtf8(c.section);
        const QString key = QString::fromUtf8(c.key);
        const QString value = QString::fromUtf8(c.value);
        const std::optional<QByteArray> once =
            IniFile::withValue(bytes(c.before), section, key, value);
        ASSERT_TRUE(once.has_value());
        EXPECT_EQ(IniFile::valueIn(*once, section, key), value);
        // Writing the same value a second time must give byte-identical output, for example a
        // value with leading blanks is not quoted twice.
        const std::optional<QByteArray> twice = IniFile::withValue(*once, section, key, value);
        ASSERT_TRUE(twice.has_value());
        EXPECT_EQ(shown(*twice), shown(*once));
        // The other keys of the file read as before.
        EXPECT_EQ(IniFile::valueIn(*twice, QStringLiteral("S"), QStringLiteral("A")),
                  IniFile::valueIn(bytes(c.before), QStringLiteral("S"), QStringLiteral("A")));
    }
}

TEST(IniFileTest, RefusesWhatCouldNotBeReadBack)
{
    // withValue must return nullopt for each of these: a line break in a name or value, "=" in a
    // key, a key starting with "[", "]" in a section name, a key or section name that is empty
    // after trimming, and the "notLatin1" value.
    const struct Case
    {
        const char *name;
        QString section, key, value;
    } cases[] = {
        {"lineFeedInValue", "S", "K", "1\n[T]"},
        {"carriageReturnInValue", "S", "K", "1\r"},
        {"lineFeedInKey", "S", "K\nJ", "1"},
        {"equalsInKey", "S", "K=J", "1"},
        {"bracketKey", "S", "[K", "1"},
        {"bracketInSection", "S]", "K", "1"},
        {"emptyKey", "S", "  ", "1"},
        {"emptySection", "", "K", "1"},
        {"notLatin1", "S", "K", QString::fromUtf8("\xE2\x82\xAC")},
    };
    const QByteArray before = "[S]\nK=0\n";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(IniFile::withValue(before, c.section, c.key, c.value).has_value());
    }
}

// Found by fuzzing: replacing the one byte that made a file invalid UTF-8 would make all of it
// read as UTF-8, and another key would change; the write fails and changes nothing.
TEST(IniFileTest, RefusesAWriteThatWouldTurnALatin1FileIntoUtf8)
{
    // K holds a byte that makes the file invalid UTF-8, while A holds bytes that are valid UTF-8.
    // Replacing K with "x" would make the whole file valid UTF-8, and A would then read as
    // different text, so the write is refused.
    const QByteArray before = "[S]\nK=\xE9\nA=\xC3\xA9\n";
    EXPECT_FALSE(
        IniFile::withValue(before, QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("x"))
            .has_value());
    // A write that leaves the file invalid UTF-8 goes ahead.
    const std::optional<QByteArray> after = IniFile::withValue(
        before, QStringLiteral("S"), QStringLiteral("J"), QString::fromLatin1("\xE9"));
    // Adding J with a Latin-1 value keeps the file invalid UTF-8, so A still reads as the same two
    // Latin-1 characters.
    ASSERT_TRUE(after.has_value());
    EXPECT_EQ(IniFile::valueIn(*after, QStringLiteral("S"), QStringLiteral("A")),
              QString::fromLatin1("\xC3\xA9"));
}

TEST(IniFileTest, DamagedFileReadsWhatMakesSense)
{
    const QByteArray damaged = fixture(QStringLiteral("damaged.ini"));
    const struct Case
    {
        const char *section, *key;
        std::optional<QString> value;
    } cases[] = {
        {"SYSTEM-SECTION", "FirstRun", QStringLiteral("True")},
        {"USER-SECTION", "Antenna", QStringLiteral("3")},
        {"USER-SECTION", "Band", QString::fromUtf8("\xC3\xA9t\xC3\xA9")},
        {"USER-SECTION", "FWDSlug", QStringLiteral("37")},
        {"USER-SECTION", "FWDPower", std::nullopt},
        {"USER-SECTION", "Orphan", std::nullopt},
        {"SYSTEM-SECTION", "this line has no equals sign", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(
            IniFile::valueIn(damaged, QString::fromLatin1(c.section), QString::fromLatin1(c.key)),
            c.value);
    }
}

// Writes go through an IniFile on disk, and after each write the whole file is compared with the
// fixture, edited by hand in the same way.
TEST(IniFileTest, DamagedFileKeepsEveryOtherByteOnWrite)
{
    testing_support::TempDataDir dir(false);
    const QByteArray damaged = fixture(QStringLiteral("damaged.ini"));
    dir.write(QStringLiteral("damaged.ini"), damaged);
    const IniFile file(dir.file(QStringLiteral("damaged.ini")));

    // Replaces the first occurrence only; the EXPECT reports a piece that is missing from the
    // expected bytes.
    auto replaced = [](QByteArray b, const QByteArray &from, const QByteArray &to) {
        const qsizetype at = b.indexOf(from);
        EXPECT_GE(at, 0);
        return b.replace(at, from.size(), to);
    };
    QByteArray expected = damaged;
    ASSERT_TRUE(file.writeString(QStringLiteral("USER-SECTION"), QStringLiteral("ANTENNA"),
                                 QStringLiteral("5")));
    // ANTENNA matches the key spelled "Antenna", and the leading tab and "\t=\t" are kept, while
    // the trailing tab goes with the old value.
    expected = replaced(expected, "\tAntenna\t=\t3\t\r\n", "\tAntenna\t=\t5\r\n");
    EXPECT_EQ(shown(dir.read(QStringLiteral("damaged.ini"))), shown(expected));

    ASSERT_TRUE(file.writeString(QStringLiteral("USER-SECTION"), QStringLiteral("FWDSlug"),
                                 QStringLiteral("1")));
    expected = replaced(expected, "FWDSlug=37", "FWDSlug=1");
    ASSERT_TRUE(file.writeString(QStringLiteral("USER-SECTION"), QStringLiteral("REFSlug"),
                                 QStringLiteral("6")));
    // REFSlug is added after the last line of USER-SECTION, which ends in "=no key".
    expected = replaced(expected, "=no key\r\n", "=no key\r\nREFSlug=6\r\n");
    ASSERT_TRUE(file.writeString(QStringLiteral("SYSTEM-SECTION"), QStringLiteral("Configured"),
                                 QStringLiteral("1")));
    expected = replaced(expected, "FirstRun=0\r\n", "FirstRun=0\r\nConfigured=1\r\n");
    ASSERT_TRUE(file.writeString(QStringLiteral("NEW"), QStringLiteral("K"), QStringLiteral("v")));
    // The fixture ends without a line end, so the writer first ends that line and then adds a
    // blank line before the new section.
    expected += "\r\n\r\n[NEW]\r\nK=v\r\n";
    EXPECT_EQ(shown(dir.read(QStringLiteral("damaged.ini"))), shown(expected));
}

TEST(IniFileTest, HugeLineIsReadAndKept)
{
    testing_support::TempDataDir dir(false);
    // Two lines of 10 MiB each, plus a third at the end, check that long lines are neither cut nor
    // lost.
    const QByteArray huge(10 * 1024 * 1024, 'x');
    const QByteArray contents = "[S]\r\n" + huge + "\r\nK=1\r\nBig=" + huge + "\r\n[T]\r\n" + huge;
    dir.write(QStringLiteral("big.ini"), contents);
    const IniFile file(dir.file(QStringLiteral("big.ini")));

    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("K")), QStringLiteral("1"));
    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("Big")).size(), huge.size());
    ASSERT_TRUE(file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    QByteArray expected = contents;
    // The offset is 5 bytes for "[S]\r\n", then the huge line, then 2 bytes for its CRLF, which
    // lands on "K=1"; its 3 bytes become "K=2".
    expected.replace(huge.size() + 7, 3, "K=2");
    // EXPECT_TRUE on == avoids printing some 30 MiB when the check fails.
    EXPECT_TRUE(dir.read(QStringLiteral("big.ini")) == expected);
}

TEST(IniFileTest, MissingFileReadsDefaultAndWriteCreatesIt)
{
    testing_support::TempDataDir dir(false);
    const IniFile file(dir.file(QStringLiteral("new.ini")));
    EXPECT_EQ(file.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    ASSERT_TRUE(file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    ASSERT_TRUE(file.writeString(QStringLiteral("S"), QStringLiteral("J"), QStringLiteral("2")));
    // A new file gets CRLF line ends, and the second key is added after the first within the same
    // section.
    EXPECT_EQ(dir.read(QStringLiteral("new.ini")), QByteArray("[S]\r\nK=1\r\nJ=2\r\n"));
    // Section and key names are matched without regard to case on disk as well.
    EXPECT_EQ(file.readString(QStringLiteral("s"), QStringLiteral("j")), QStringLiteral("2"));
}

TEST(IniFileTest, WriteThatCannotReplaceTheFileChangesNothing)
{
    testing_support::TempDataDir dir(false);
    // A missing directory: the write fails and creates nothing.
    const QString missing = dir.path() + QStringLiteral("Data/new.ini");
    EXPECT_FALSE(IniFile(missing).writeString(QStringLiteral("S"), QStringLiteral("K"),
                                              QStringLiteral("1")));
    // A failed write must not create the file or its folder.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("Data")).exists());

    // A directory where the file should be cannot be replaced, even by root.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.ini")));
    const IniFile taken(dir.file(QStringLiteral("taken.ini")));
    EXPECT_FALSE(taken.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    EXPECT_EQ(taken.readString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(QFileInfo(dir.file(QStringLiteral("taken.ini"))).isDir());
    // Only the directory remains, so the failed write left no temporary file behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("taken.ini")});
}

TEST(IniFileTest, ReadOnlyOrUnreadableFileIsLeftAlone)
{
    // Permission bits do not stop root, so the test is run without privileges.
    OSTREL_RUN_UNPRIVILEGED();
    testing_support::TempDataDir dir(false);
    const QByteArray contents = "[S]\r\nK=1\r\n";
    // Covers a file that can only be read and a file with no permissions at all.
    for (const QFile::Permissions permissions :
         {QFile::Permissions(QFile::ReadOwner), QFile::Permissions()}) {
        dir.write(QStringLiteral("locked.ini"), contents);
        QFile::setPermissions(dir.file(QStringLiteral("locked.ini")), permissions);
        const IniFile file(dir.file(QStringLiteral("locked.ini")));
        EXPECT_FALSE(
            file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
        // Read permission is restored first, so the test can check that the bytes did not change.
        QFile::setPermissions(dir.file(QStringLiteral("locked.ini")),
                              QFile::ReadOwner | QFile::WriteOwner);
        EXPECT_EQ(dir.read(QStringLiteral("locked.ini")), contents);
        dir.remove(QStringLiteral("locked.ini"));
    }
}

// Files as editors save them: each is read as meant and written back in its own encoding,
// byte-order mark and line ends, with only the one value changed.
TEST(IniFileTest, FilesInOtherEncodingsAndLineEndsKeepThem)
{
    testing_support::TempDataDir dir(false);
    const struct Case
    {
        const char *fixture;
        const char *expected; // the fixture after Band=7, given as UTF-8 text with \n ends
    } cases[] = {
        {"utf8-mark.ini", "[SYSTEM-SECTION]\nFirstRun=0\n\n[USER-SECTION]\nAntenna=2\nBand=7\n"},
        {"cr-only.ini", "[SYSTEM-SECTION]\nFirstRun=0\n\n[USER-SECTION]\nAntenna=2\nBand=7\n"},
        {"utf16le.ini", "[SYSTEM-SECTION]\nFirstRun=0\n\n[USER-SECTION]\nAntenna=\"2\"\nBand=7\n"},
        {"utf16be.ini", "[SYSTEM-SECTION]\nFirstRun=0\n\n[USER-SECTION]\nAntenna=\"2\"\nBand=7\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fixture);
        const QByteArray original = fixture(QString::fromLatin1(c.fixture));
        dir.write(QStringLiteral("EMULATOR.QVD"), original);
        const IniFile file(dir.file(QStringLiteral("EMULATOR.QVD")));
        EXPECT_EQ(file.readString(QStringLiteral("SYSTEM-SECTION"), QStringLiteral("FirstRun")),
                  QStringLiteral("0"));
        EXPECT_EQ(file.readString(QStringLiteral("USER-SECTION"), QStringLiteral("Antenna")),
                  QStringLiteral("2"));
        EXPECT_EQ(file.readString(QStringLiteral("USER-SECTION"), QStringLiteral("Band")),
                  QStringLiteral("12"));
        ASSERT_TRUE(file.writeString(QStringLiteral("USER-SECTION"), QStringLiteral("Band"),
                                     QStringLiteral("7")));

        // Decode the result the way the fixture is encoded and compare the text.
        const QByteArray written = dir.read(QStringLiteral("EMULATOR.QVD"));
        // UTF-16 files begin with a two-byte mark, and the others are compared on their first
        // three bytes, which hold the UTF-8 mark where there is one.
        const bool utf16 = original.startsWith("\xFF\xFE") || original.startsWith("\xFE\xFF");
        ASSERT_EQ(written.left(utf16 ? 2 : 3), original.left(utf16 ? 2 : 3));
        QStringDecoder decoder(utf16 ? QStringDecoder::Utf16 : QStringDecoder::Utf8);
        const QString text = decoder(written);
        ASSERT_FALSE(decoder.hasError());
        // Each fixture uses CRLF or CR alone, so one CRLF found in the original decides the line
        // end for the whole expected text.
        const QString lineEnd = QString(decoder(original)).contains(QStringLiteral("\r\n"))
                                    ? QStringLiteral("\r\n")
                                    : QStringLiteral("\r");
        QString expected = QString::fromUtf8(c.expected);
        expected.replace(QLatin1Char('\n'), lineEnd);
        EXPECT_EQ(text, expected);
    }
}

TEST(IniFileTest, FolderThatTakesNoNewFileIsWrittenInPlace)
{
    OSTREL_RUN_UNPRIVILEGED();
    testing_support::TempDataDir dir(false);
    dir.write(QStringLiteral("settings.ini"), "[S]\r\nK=1\r\nJ=2\r\n");
    // A folder that takes no new files means a write through a new file cannot start, so the
    // existing file has to be written in place.
    const ReadOnlyFolder folder(dir.path());
    const IniFile file(dir.file(QStringLiteral("settings.ini")));
    ASSERT_TRUE(file.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("10")));
    // An empty value is written as "J=" with nothing after the "=".
    ASSERT_TRUE(file.writeString(QStringLiteral("S"), QStringLiteral("J"), QString()));
    EXPECT_EQ(dir.read(QStringLiteral("settings.ini")), QByteArray("[S]\r\nK=10\r\nJ=\r\n"));
    // No temporary file may be left in the folder.
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("settings.ini")});

    // A file that is not there cannot be made there.
    const IniFile missing(dir.file(QStringLiteral("new.ini")));
    EXPECT_FALSE(
        missing.writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("1")));
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("settings.ini")});
}

TEST(IniFileTest, HardLinkedFileStaysLinked)
{
    testing_support::TempDataDir dir(false);
    dir.write(QStringLiteral("settings.ini"), "[S]\nK=1\n");
    const QString name = dir.file(QStringLiteral("settings.ini"));
    const QString link = dir.file(QStringLiteral("link.ini"));
    ASSERT_EQ(::link(QFile::encodeName(name).constData(), QFile::encodeName(link).constData()), 0);
    const ino_t before = inode(name);
    ASSERT_TRUE(
        IniFile(name).writeString(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2")));
    // The same inode means the file was written in place, which is why the other link shows the
    // new contents.
    EXPECT_EQ(inode(name), before);
    EXPECT_EQ(dir.read(QStringLiteral("link.ini")), QByteArray("[S]\nK=2\n"));
}

// A write that fails half-way (here the file size limit stops it) leaves the old contents,
// whether it went through a new file renamed over the old one or, for a file with a second
// hard link, in place.
TEST(IniFileTest, FailedWriteKeepsTheOldContents)
{
    for (const bool linked : {false, true}) {
        // Without a second link the write goes through a new file that is renamed; with one it is
        // made in place.
        SCOPED_TRACE(linked ? "in place" : "renamed");
        testing_support::TempDataDir dir(false);
        const QByteArray contents = "[S]\nK=1\nJ=2\n";
        dir.write(QStringLiteral("settings.ini"), contents);
        const QString name = dir.file(QStringLiteral("settings.ini"));
        if (linked) {
            ASSERT_EQ(::link(QFile::encodeName(name).constData(),
                             QFile::encodeName(dir.file(QStringLiteral("link.ini"))).constData()),
                      0);
        }
        const QStringList before = entries(dir.path());

        rlimit limit = {};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
        // The limit is 4 bytes above the current size, so replacing "1" with 100 x's cannot fit.
        const rlimit small = {rlim_t(contents.size() + 4), limit.rlim_max};
        // By default SIGXFSZ ends the process. Ignoring it makes a write past the limit fail with
        // an error instead, which the writer must handle.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const bool written = IniFile(name).writeString(QStringLiteral("S"), QStringLiteral("K"),
                                                       QString(100, QLatin1Char('x')));
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(written);
        EXPECT_EQ(dir.read(QStringLiteral("settings.ini")), contents);
        // The failed write may leave neither a temporary file nor any other change in the folder.
        EXPECT_EQ(entries(dir.path()), before);
    }
}
