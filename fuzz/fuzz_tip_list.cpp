// The tips list reader and the tip chooser. The input is the tips file; its head gives the
// chooser's seed and current position. Checks: the tips are the file's lines (counted by a
// small reader of our own: CR LF, LF and CR each end a line, a last line without terminator
// counts); the next position always names a tip (1 with none), and a sequential step goes
// to the next tip or wraps to the first.
#include "FuzzSupport.h"
#include "platform/Clock.h"
#include "platform/TextFile.h"
#include "shell/TipList.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto seed = input.ConsumeIntegral<uint32_t>();
    const auto current = input.ConsumeIntegral<int32_t>();
    const std::vector<uint8_t> rest = input.ConsumeRemainingBytes<uint8_t>();
    const QByteArray contents(reinterpret_cast<const char *>(rest.data()),
                              static_cast<qsizetype>(rest.size()));

    // Line ends are the same bytes in Latin-1 and UTF-8; only the UTF-8 mark is left out.
    // UTF-16 is counted in 16-bit units after its mark.
    const platform::TextEncoding encoding = platform::detectTextEncoding(contents);
    std::vector<char16_t> text;
    if (encoding == platform::TextEncoding::Utf16LeWithMark ||
        encoding == platform::TextEncoding::Utf16BeWithMark) {
        const bool little = encoding == platform::TextEncoding::Utf16LeWithMark;
        for (qsizetype i = 2; i + 1 < contents.size(); i += 2) {
            const auto a = static_cast<unsigned char>(contents[i]);
            const auto b = static_cast<unsigned char>(contents[i + 1]);
            text.push_back(little ? char16_t(a | b << 8) : char16_t(a << 8 | b));
        }
    } else {
        const qsizetype skip = encoding == platform::TextEncoding::Utf8WithMark ? 3 : 0;
        for (qsizetype i = skip; i < contents.size(); ++i)
            text.push_back(static_cast<unsigned char>(contents[i]));
    }
    const auto units = static_cast<qsizetype>(text.size());
    qsizetype lines = 0;
    for (qsizetype i = 0; i < units; ++i) {
        if (text[i] == u'\n' || text[i] == u'\r') {
            ++lines;
            if (text[i] == u'\r' && i + 1 < units && text[i + 1] == u'\n')
                ++i;
        }
    }
    if (units > 0 && text.back() != u'\n' && text.back() != u'\r')
        ++lines;

    TipList tips;
    const QString path = fuzz::writeWorkFile(QString::fromLatin1(TipsFileName), contents);
    fuzz::check(tips.appendFile(path), "an existing file reads");
    fuzz::check(tips.count() == lines, "one tip per line");
    for (const QString &tip : tips.tips())
        fuzz::check(!tip.contains(QLatin1Char('\r')) && !tip.contains(QLatin1Char('\n')),
                    "no line end inside a tip");

    platform::RandomSource random(seed);
    for (const bool isRandom : {true, false}) {
        const int32_t next = NextTipPosition(current, tips.count(), isRandom, random);
        if (tips.isEmpty()) {
            fuzz::check(next == 1, "1 with no tips");
            continue;
        }
        fuzz::check(next >= 1 && next <= tips.count(), "the next position names a tip");
        fuzz::check(tips.at(next) == tips.tips().at(next - 1), "at() is 1-based");
        if (!isRandom && current >= 1 && current <= tips.count())
            fuzz::check(next == (current == tips.count() ? 1 : current + 1),
                        "a sequential step goes to the next tip");
    }
    fuzz::check(tips.at(0).isNull() && tips.at(int32_t(tips.count()) + 1).isNull(),
                "no tip outside 1..count");
    return 0;
}
