#include "platform/Numbers.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace platform {

long long roundHalfEven(double value)
{
    // nearbyint honours the current rounding mode, which is round-to-nearest-even
    // unless someone changed it. Past the range of long long the result holds at its end;
    // a converted value out of range would be undefined.
    const double rounded = std::nearbyint(value);
    if (std::isnan(rounded))
        return 0;
    if (rounded >= 9223372036854775808.0) // 2^63
        return std::numeric_limits<long long>::max();
    if (rounded < -9223372036854775808.0)
        return std::numeric_limits<long long>::min();
    return static_cast<long long>(rounded);
}

namespace {

// Digits of |value| * 10^decimals rounded half away from zero, as an integer string,
// computed on the 15-significant-digit decimal form so that binary fractions such as
// 1.005 or 0.15 round as written.
QString roundedDigits(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", std::fabs(value));
    const QString text = QString::fromLatin1(buffer); // d.dddddddddddddde[+-]XX
    const qsizetype ePos = text.indexOf(QLatin1Char('e'));
    const int pointPos = text.mid(ePos + 1).toInt() + 1; // value = 0.mantissa * 10^pointPos
    QString mantissa = text.left(ePos);
    mantissa.remove(QLatin1Char('.'));
    QString full = pointPos < 0 ? QString(-pointPos, QLatin1Char('0')) + mantissa : mantissa;
    const int intDigits = pointPos > 0 ? pointPos : 0;
    const int wanted = intDigits + decimals + 1; // up to and including the rounding digit
    if (full.size() < wanted)
        full.append(QString(wanted - full.size(), QLatin1Char('0')));
    QString digits = full.left(wanted);
    const bool roundUp = digits.back() >= QLatin1Char('5');
    digits.chop(1);
    if (digits.isEmpty())
        digits = QStringLiteral("0");
    if (roundUp) {
        qsizetype i = digits.size() - 1;
        for (; i >= 0; --i) {
            if (digits[i] != QLatin1Char('9')) {
                digits[i] = QChar(digits[i].unicode() + 1);
                break;
            }
            digits[i] = QLatin1Char('0');
        }
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    return digits;
}

} // namespace

QString formatPattern(double value, int decimals, bool requireIntegerDigit, const QLocale &locale)
{
    if (!std::isfinite(value))
        return QString();
    if (value == 0.0) // also -0.0
        value = 0.0;
    QString digits = roundedDigits(value, decimals);
    while (digits.size() < decimals + 1)
        digits.prepend(QLatin1Char('0'));
    QString integerPart = digits.left(digits.size() - decimals);
    const QString fraction = digits.right(decimals);
    while (integerPart.size() > 1 && integerPart.front() == QLatin1Char('0'))
        integerPart.remove(0, 1);
    bool isZero = true;
    for (QChar c : digits)
        if (c != QLatin1Char('0'))
            isZero = false;
    if (integerPart == QLatin1String("0") && !requireIntegerDigit)
        integerPart.clear();
    QString result;
    if (value < 0 && !isZero)
        result.append(QLatin1Char('-'));
    result.append(integerPart);
    if (decimals > 0) {
        result.append(locale.decimalPoint());
        result.append(fraction);
    }
    return result;
}

double roundHalfAwayFromZero(double value, int decimals)
{
    // A whole number (every double from 2^52 up is one) has nothing to round; read back
    // through the 15-digit text it could lose digits or, near the largest double, overflow.
    if (std::isnan(value) || value == std::trunc(value))
        return value == 0.0 ? 0.0 : value;
    return parseDecimal(formatPattern(value, decimals, true)).value_or(0.0);
}

QString shortestText(double value, const QLocale &locale)
{
    if (value == 0.0)
        value = 0.0;
    QLocale l(locale);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(value, 'f', QLocale::FloatingPointShortest);
}

std::optional<double> parseDecimal(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))
        ++i;
    bool digits = false;
    bool point = false;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits = true;
        else if (c == QLatin1Char('.') && !point)
            point = true;
        else
            return std::nullopt;
    }
    if (!digits)
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t.toString(), &ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<double> parseUserDecimal(QStringView text, const QLocale &locale)
{
    QString t = text.trimmed().toString();
    const QString sep = locale.decimalPoint();
    if (sep != QLatin1String("."))
        t.replace(sep, QLatin1String("."));
    return parseDecimal(t);
}

std::optional<int16_t> parseInt16(QStringView text)
{
    const QStringView t = text.trimmed();
    if (t.isEmpty() || t.size() > 12)
        return std::nullopt;
    qsizetype i = 0;
    if (t[0] == QLatin1Char('-') || t[0] == QLatin1Char('+'))
        ++i;
    if (i == t.size())
        return std::nullopt;
    long long v = 0;
    for (; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        v = v * 10 + (c.unicode() - '0');
    }
    if (t[0] == QLatin1Char('-'))
        v = -v;
    if (v < INT16_MIN || v > INT16_MAX)
        return std::nullopt;
    return static_cast<int16_t>(v);
}

} // namespace platform
