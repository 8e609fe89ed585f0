// The number conversions. The input's head is a double (its raw bits) and a count of
// decimals; the rest is text to parse. Checks against the header's rules with plain C++:
// roundHalfEven is the nearest integer with halves to even, clamped; roundHalfAwayFromZero
// lands on the grid and within half a step; shortestText reads back as the same double;
// parseDecimal takes plain decimal text (and only that) and gives strtod's value;
// parseUserDecimal reads what formatPattern wrote in the same locale.
#include "FuzzSupport.h"
#include "platform/Numbers.h"

#include <QLocale>
#include <cfenv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <limits>
#include <string>

namespace {

long long expectedHalfEven(double value)
{
    if (std::isnan(value))
        return 0;
    // 2^63 is the first double past the range.
    if (value >= 9223372036854775808.0)
        return std::numeric_limits<long long>::max();
    if (value < -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(value);
    if (r >= 9223372036854775808.0)
        return std::numeric_limits<long long>::max();
    return static_cast<long long>(r);
}

// Optional sign, then digits with at most one '.', at least one digit.
bool isPlainDecimal(const std::string &text)
{
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        ++i;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        if (text[i] >= '0' && text[i] <= '9')
            digit = true;
        else if (text[i] == '.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    const auto bits = input.ConsumeIntegral<uint64_t>();
    const int decimals = input.ConsumeIntegralInRange<int>(0, 6);
    const bool german = input.ConsumeBool();
    const std::string text = input.ConsumeRemainingBytesAsString();
    double value;
    std::memcpy(&value, &bits, sizeof value);

    fuzz::check(platform::roundHalfEven(value) == expectedHalfEven(value), "roundHalfEven");

    const double rounded = platform::roundHalfAwayFromZero(value, decimals);
    if (std::isnan(value)) {
        fuzz::check(std::isnan(rounded), "NaN stays NaN");
    } else if (std::isfinite(value) && std::fabs(value) < 1e9) {
        const double step = std::pow(10.0, -decimals);
        // Halves are judged on the 15-significant-digit decimal value, so a double just
        // below a half may go up: allow that much beyond half a step.
        fuzz::check(std::fabs(rounded - value) <= step / 2 * (1 + 1e-9) + std::fabs(value) * 1e-14,
                    "roundHalfAwayFromZero within half a step");
        // On the grid: the nearest double to a decimal with that many decimals.
        char printed[64];
        std::snprintf(printed, sizeof printed, "%.*f", decimals, rounded);
        fuzz::check(std::strtod(printed, nullptr) == rounded,
                    "roundHalfAwayFromZero lands on the grid");
        const QLocale locale = german ? QLocale(QLocale::German) : QLocale::c();
        const QString shown = platform::formatPattern(value, decimals, true, locale);
        const std::optional<double> back = platform::parseUserDecimal(shown, locale);
        fuzz::check(back.has_value() && *back == rounded,
                    "parseUserDecimal reads formatPattern back as roundHalfAwayFromZero");
    }

    if (std::isfinite(value)) {
        const QString shortest = platform::shortestText(value);
        if (!shortest.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
            const std::optional<double> back = platform::parseDecimal(shortest);
            fuzz::check(back.has_value() && *back == value, "shortestText reads back");
        }
    }

    // Plain decimal text, surrounding blanks trimmed by hand.
    const std::optional<double> parsed = platform::parseDecimal(QString::fromLatin1(text));
    size_t from = 0;
    size_t to = text.size();
    // Blanks as QString::trimmed() counts them in Latin-1 text.
    const auto blank = [](char c) {
        return c == ' ' || (c >= '\t' && c <= '\r') || c == '\x85' || c == '\xA0';
    };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    const std::string core = text.substr(from, to - from);
    if (parsed) {
        fuzz::check(std::isfinite(*parsed), "parsed numbers are finite");
        fuzz::check(isPlainDecimal(core), "only plain decimal text parses");
        if (isPlainDecimal(core) && core.size() < 300)
            fuzz::check(*parsed == std::strtod(core.c_str(), nullptr), "the value is strtod's");
    } else if (isPlainDecimal(core) && core[0] != '+' && core.size() < 300) {
        fuzz::check(false, "plain decimal text parses");
    }
    return 0;
}
