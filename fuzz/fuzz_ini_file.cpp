// The settings file reader and in-place writer. The input is the file; its tail picks the
// section, key and value. Names are mostly taken from the pairs a small reader of our own
// finds in the file (random names almost never hit a key), in changed letter case now and
// then. Checks: the value written reads back exactly; writing it again changes nothing;
// every other key reads as before; old and new file differ only inside one line of the old
// file (common prefix and suffix); the reader agrees with the header's rules.
#include "FuzzSupport.h"
#include "shell/IniFile.h"

#include <QString>
#include <QStringDecoder>
#include <vector>

namespace {

struct Pair
{
    QString section;
    bool sectionNamed = true; // false before the first header and after one without ']'
    QString key;
    QString value;
};

bool isBlank(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || u == '\t' || u == '\v' || u == '\f' || u == 0 || u == 0x1A;
}

QString trimBlanks(QStringView text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && isBlank(text[from]))
        ++from;
    while (to > from && isBlank(text[to - 1]))
        --to;
    return text.mid(from, to - from).toString();
}

bool isValidUtf8(const QByteArray &bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(bytes); // the decoding runs only when converted
    (void)text;
    return !decoder.hasError();
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The text of the file as the header describes it, the mark left out. unit is 2 for UTF-16.
QString decode(const QByteArray &bytes, int *unit)
{
    *unit = 1;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        *unit = 2;
        const bool little = bytes.startsWith("\xFF\xFE");
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2) {
            const auto a = static_cast<unsigned char>(bytes[i]);
            const auto b = static_cast<unsigned char>(bytes[i + 1]);
            text.append(QChar(static_cast<char16_t>(little ? a | b << 8 : b | a << 8)));
        }
        return text;
    }
    // A second mark after the first is text (QString::fromUtf8 would drop it).
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return utf8.decode(bytes.mid(3));
    if (!isAscii(bytes) && isValidUtf8(bytes))
        return utf8.decode(bytes);
    return QString::fromLatin1(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines.append(line);
            line.clear();
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            line.append(c);
        }
    }
    lines.append(line);
    return lines;
}

QString unquote(const QString &value)
{
    if (value.size() >= 2 &&
        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

std::vector<Pair> pairsIn(const QByteArray &bytes)
{
    int unit = 1;
    std::vector<Pair> pairs;
    QString section;
    bool named = false; // keys before the first header belong to no section
    for (const QString &raw : splitLines(decode(bytes, &unit))) {
        const QString line = trimBlanks(raw);
        if (line.startsWith(QLatin1Char('['))) {
            const qsizetype close = line.indexOf(QLatin1Char(']'));
            named = close >= 0;
            section = named ? trimBlanks(QStringView(line).mid(1, close - 1)) : QString();
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        pairs.push_back({section, named, trimBlanks(QStringView(line).left(eq)),
                         unquote(trimBlanks(QStringView(line).mid(eq + 1)))});
    }
    return pairs;
}

// The value the header's rules give: the first pair in file order with these names.
std::optional<QString> expectedValue(const std::vector<Pair> &pairs, const QString &section,
                                     const QString &key)
{
    for (const Pair &pair : pairs)
        if (pair.sectionNamed && pair.section.compare(section, Qt::CaseInsensitive) == 0 &&
            pair.key.compare(key, Qt::CaseInsensitive) == 0)
            return pair.value;
    return std::nullopt;
}

QString changeCase(const QString &text, int how)
{
    return how == 1 ? text.toUpper() : how == 2 ? text.toLower() : text;
}

QString textFrom(const QByteArray &bytes, bool utf8)
{
    return utf8 ? QString::fromUtf8(bytes) : QString::fromLatin1(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // [file][value][names][value length][names length][choice: 4 bytes, last one highest]
    fuzz::Tail tail(data, size);
    const uint32_t choice = tail.word();
    const uint8_t nameLength = tail.byte() % 32;
    const uint8_t valueLength = tail.byte() % 80;
    const QByteArray nameBytes = tail.bytes(nameLength);
    const QByteArray valueBytes = tail.bytes(valueLength);
    const QByteArray contents = tail.rest();

    const std::vector<Pair> pairs = pairsIn(contents);
    QString section;
    QString key;
    if (!pairs.empty() && (choice & 7) != 0) {
        const Pair &pair = pairs[(choice >> 8) % pairs.size()];
        section = changeCase(pair.section, (choice >> 3) % 3);
        key = changeCase(pair.key, (choice >> 5) % 3);
        if ((choice & 7) == 1) // a new key in a section that is there
            key = textFrom(nameBytes, false);
    } else {
        const qsizetype half = static_cast<qsizetype>(nameBytes.size() / 2);
        const QString names = textFrom(nameBytes, false);
        section = names.left(half);
        key = names.mid(half);
    }
    const QString value = textFrom(valueBytes, (choice & 0x80000000u) != 0);

    // Reading agrees with the header's rules (names that a header without ']' left behind
    // cannot be asked for, and names with blanks at their ends cannot be matched).
    const std::optional<QString> before = IniFile::valueIn(contents, section, key);
    if (section == trimBlanks(section) && key == trimBlanks(key) && !key.isEmpty()) {
        const std::optional<QString> expected = expectedValue(pairs, section, key);
        if (before != expected)
            std::fprintf(stderr, "section [%s] key [%s]: read [%s], expected [%s]\n",
                         qUtf8Printable(section), qUtf8Printable(key),
                         before ? qUtf8Printable(*before) : "(none)",
                         expected ? qUtf8Printable(*expected) : "(none)");
        fuzz::check(before == expected, "valueIn follows the rules");
    }

    const std::optional<QByteArray> written = IniFile::withValue(contents, section, key, value);
    const bool storable = IniFile::canStore(section, key, value);
    fuzz::check(!written || storable, "withValue refuses what canStore refuses");
    if (storable && !written) {
        // Allowed only where the write would turn a Latin-1 file with other non-ASCII bytes
        // into valid UTF-8.
        int unit = 1;
        (void)decode(contents, &unit);
        fuzz::check(unit == 1 && !contents.startsWith("\xEF\xBB\xBF") && !isValidUtf8(contents),
                    "withValue succeeds for what canStore accepts");
    }
    if (!written)
        return 0;
    const QByteArray &after = *written;

    const std::optional<QString> readBack = IniFile::valueIn(after, section, key);
    if (readBack != value)
        std::fprintf(stderr, "section [%s] key [%s] value [%s] read back [%s]\nold %s\nnew %s\n",
                     section.toUtf8().toHex(' ').constData(), key.toUtf8().toHex(' ').constData(),
                     value.toUtf8().toHex(' ').constData(),
                     readBack ? qUtf8Printable(*readBack) : "(none)",
                     contents.toHex(' ').constData(), after.toHex(' ').constData());
    fuzz::check(readBack == value, "value round-trips");
    fuzz::check(IniFile::withValue(after, section, key, value) == after,
                "writing the same value again changes nothing");

    // Every other key still reads as before.
    for (const Pair &pair : pairs) {
        if (!pair.sectionNamed)
            continue;
        // The names as the file matches them: blanks around them do not count.
        if (pair.section.compare(trimBlanks(section), Qt::CaseInsensitive) == 0 &&
            pair.key.compare(trimBlanks(key), Qt::CaseInsensitive) == 0)
            continue;
        const std::optional<QString> was = IniFile::valueIn(contents, pair.section, pair.key);
        const std::optional<QString> is = IniFile::valueIn(after, pair.section, pair.key);
        if (was != is)
            std::fprintf(stderr, "wrote [%s] [%s] = [%s]; [%s] [%s] was [%s] is [%s]\n",
                         section.toUtf8().toHex(' ').constData(),
                         key.toUtf8().toHex(' ').constData(), value.toUtf8().toHex(' ').constData(),
                         qUtf8Printable(pair.section), qUtf8Printable(pair.key),
                         was ? was->toUtf8().toHex(' ').constData() : "(none)",
                         is ? is->toUtf8().toHex(' ').constData() : "(none)");
        fuzz::check(was == is, "other keys unchanged");
    }

    // Old and new file differ only inside one line of the old file: the old text between
    // the common prefix and suffix holds no line end. Compared in 16-bit units in UTF-16
    // (the mark and an odd last byte stay as they were), in bytes otherwise.
    int unit = 1;
    const bool utf16 = (void(decode(contents, &unit)), unit == 2);
    const auto unitsOf = [&](const QByteArray &bytes) {
        return utf16 ? decode(bytes, &unit) : QString::fromLatin1(bytes);
    };
    if (utf16) {
        fuzz::check(after.left(2) == contents.left(2), "the mark stays");
        fuzz::check(after.size() % 2 == contents.size() % 2 &&
                        (contents.size() % 2 == 0 || after.back() == contents.back()),
                    "an odd last byte stays");
    }
    const QString oldUnits = unitsOf(contents);
    const QString newUnits = unitsOf(after);
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(oldUnits.size(), newUnits.size());
    while (prefix < shorter && oldUnits[prefix] == newUnits[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix &&
           oldUnits[oldUnits.size() - 1 - suffix] == newUnits[newUnits.size() - 1 - suffix])
        ++suffix;
    const QStringView removed =
        QStringView(oldUnits).sliced(prefix, oldUnits.size() - prefix - suffix);
    fuzz::check(!removed.contains(QLatin1Char('\r')) && !removed.contains(QLatin1Char('\n')),
                "only one line of the old file changes");
    return 0;
}
