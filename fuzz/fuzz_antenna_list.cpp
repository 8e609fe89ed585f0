// The antenna list reader and appender. The input is the list file; its tail gives the
// name to add. Checks: the file reads; when the name is acceptable and the text fits, the
// addition is made, reads back as the old lines plus the new name in the same encoding, and
// stays within the size limit; ProperCase keeps the length and is settled after one pass.
#include "FuzzSupport.h"
#include "records/AntennaList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // [file][name][name length][flags]
    fuzz::Tail tail(data, size);
    const uint8_t flags = tail.byte();
    const bool utf8Name = flags & 1;
    const bool properCase = flags & 2;
    const QByteArray nameBytes = tail.bytes(tail.byte() % 80);
    const QByteArray contents = tail.rest();
    QString name = utf8Name ? QString::fromUtf8(nameBytes) : QString::fromLatin1(nameBytes);
    if (properCase) {
        const QString proper = ProperCase(name);
        fuzz::check(proper.size() == name.size(), "ProperCase keeps the length");
        fuzz::check(ProperCase(proper) == proper, "ProperCase is settled after one pass");
        name = proper;
    }

    const QString path = fuzz::writeWorkFile(QStringLiteral("ANTENNAS.QVD"), contents);
    const std::optional<platform::TextLines> list = readAntennaList(path);
    fuzz::check(list.has_value(), "an existing file reads");

    const AntennaNameProblem problem = antennaNameProblem(name, list->encoding);
    AntennaAppendRefusal refusal = AntennaAppendRefusal::None;
    const std::optional<QByteArray> appended = appendedAntennaList(contents, name, &refusal);
    // The appender itself refuses only what cannot be stored; control characters are the
    // caller's to refuse (antennaNameProblem) before asking.
    if (problem == AntennaNameProblem::NotStorable)
        fuzz::check(!appended, "a name that cannot be stored is not added");
    if (problem != AntennaNameProblem::None)
        return 0;
    // Old lines with their line ends, then the new name, counted against the limit.
    qsizetype chars = name.size();
    for (const QString &line : list->lines)
        chars += line.size() + 2;
    // An 8-bit list (one that begins like UTF-16, say) may refuse a name that would make it
    // read in another encoding.
    if (refusal == AntennaAppendRefusal::WouldChangeEncoding) {
        fuzz::check(list->encoding == platform::TextEncoding::Latin1,
                    "only an 8-bit list refuses a name for its encoding");
        return 0;
    }
    fuzz::check(appended.has_value() == (chars <= MaxAntennaListChars),
                "the addition is made exactly when it fits");
    if (!appended)
        return 0;

    fuzz::check(appended->startsWith(contents), "every old byte stays as it was");
    fuzz::writeWorkFile(QStringLiteral("ANTENNAS.QVD"), *appended);
    const std::optional<platform::TextLines> again = readAntennaList(path);
    fuzz::check(again.has_value(), "the new file reads");
    QStringList expected = list->lines;
    expected.append(name);
    fuzz::check(again->lines == expected, "old lines plus the new name read back");
    // A plain ASCII list (which reads alike in both) may take UTF-8 for a name whose Latin-1
    // bytes would be valid UTF-8.
    bool ascii = true;
    for (const QString &line : list->lines)
        for (const QChar c : line)
            ascii = ascii && c.unicode() < 0x80;
    fuzz::check(again->encoding == list->encoding ||
                    (ascii && list->encoding == platform::TextEncoding::Latin1 &&
                     again->encoding == platform::TextEncoding::Utf8),
                "the file keeps its encoding");
    return 0;
}
