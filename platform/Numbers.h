#pragma once
// Number rules shared by the whole program:
// - a real number turned into an integer rounds half to even;
// - a pattern format ("###0.0", "#0.00", "####.000") rounds half away from zero on the
//   decimal value (15 significant digits), as a person reading the number expects;
// - a number shown as plain text takes its shortest form;
// - stored numbers are parsed with "." as the decimal separator, whatever the locale.

#include <QLocale>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace platform {

// Nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). Values past the range of long long
// give its largest or smallest value, NaN gives 0.
long long roundHalfEven(double value);

// Formats value with exactly `decimals` decimals, halves away from zero. With
// requireIntegerDigit the integer part is at least "0" ("#0.00" -> "0.50"); without it a
// zero integer part is left out ("####.000" -> ".500"). No group separators.
QString formatPattern(double value, int decimals, bool requireIntegerDigit,
                      const QLocale &locale = QLocale::c());

// formatPattern, read back as a number: the value rounded to `decimals` decimals,
// halves away from zero. A whole number (also infinity) and NaN come back unchanged.
double roundHalfAwayFromZero(double value, int decimals);

// Shortest plain text of value: no trailing zeros, no group separators, the locale's
// decimal separator ("12.5", "50", "0.3").
QString shortestText(double value, const QLocale &locale = QLocale::c());

// Decimal text with "." as separator (".1", "2.5", "-3", "  7 "). Surrounding blanks
// are ignored; anything else that is not a plain decimal number gives nothing
// (no exponent, no group separators, no hexadecimal).
std::optional<double> parseDecimal(QStringView text);

// A number in the user's own notation (the locale's decimal separator), as typed into a
// box or shown on a caption; "." is accepted as well.
std::optional<double> parseUserDecimal(QStringView text, const QLocale &locale = QLocale());

// Whole decimal number within the 16-bit signed range ("12", "-1", " 7 "); anything else
// (empty, "abc", "1e9", "40000", "1.5") gives nothing.
std::optional<int16_t> parseInt16(QStringView text);

} // namespace platform
