/*
 * Turns slider positions into readings and watts, power captions, SWR and the words a screen
 * reader says. SpokenSwr goes through SwrDisplayFor, so speech and the meter agree on when there
 * is no reading.
 */
#include "meter/PowerMath.h"

#include "platform/Numbers.h"
#include "platform/SwrSeverity.h"

#include <array>
#include <cmath>

std::optional<SliderRange> SliderRangeForRating(const QString &ratingText)
{
    struct Row
    {
        const char *rating;
        SliderRange range;
    };
    static constexpr std::array<Row, 10> rows = {{
        {"5", {50, 1, 1}},
        {"10", {100, 1, 1}},
        {"25", {100, 1, 1}},
        {"50", {100, 1, 1}},
        {"100", {100, 1, 1}},
        {"250", {250, 2, 2}},
        {"500", {500, 2, 2}},
        {"1000", {1000, 5, 5}},
        {"2500", {2500, 10, 10}},
        {"5000", {5000, 10, 10}},
    }};
    // An exact text match only: " 5", "5W" or a text with its band letter gives nothing.
    for (const Row &row : rows) {
        if (ratingText == QLatin1String(row.rating))
            return row.range;
    }
    return std::nullopt;
}

PowerReading ComputePower(int position, double WattsPerStep, double ScaleDivisor)
{
    // Watts is ScaleDivisor × Reading, that is position × WattsPerStep, rounded: position 7, 2.5 W
    // a step and divisor 10 give reading 1.75 and 17.5 W.
    const double reading = position * WattsPerStep / ScaleDivisor;
    return {reading, platform::roundHalfAwayFromZero(ScaleDivisor * reading, 1)};
}

QString FwdPowerCaption(double watts, const QLocale &locale)
{
    return platform::shortestText(watts, locale) + QStringLiteral(" Watts-->");
}

QString RefPowerCaption(double watts, const QLocale &locale)
{
    return QStringLiteral("<--") + platform::shortestText(watts, locale) + QStringLiteral(" Watts");
}

double CalculateSWR(double Pf, double Pr)
{
    // Either power zero means no reading; this also keeps Pr / Pf from dividing by zero.
    if (Pr == 0 || Pf == 0)
        return 0;
    const double ratio = Pr / Pf;
    // Powers of opposite signs cannot come from the sliders; give no reading rather than
    // a square root of a negative number.
    if (!(ratio >= 0))
        return 0;
    // Pf 10, Pr 2.5: ratio 0.25, s 0.5, SWR 1.5 / 0.5 = 3. With s never negative, a is never 0; b
    // is 0 only when the two powers are equal.
    const double s = std::sqrt(ratio);
    const double a = 1 + s;
    const double b = 1 - s;
    if (a == 0 || b == 0)
        return 0;
    return a / b;
}

SwrDisplay SwrDisplayFor(double swr, const QLocale &locale)
{
    // The negated test also catches NaN; zero and negative SWR show nothing.
    if (!(swr > 0) || !std::isfinite(swr))
        return {false, QString(), 0};
    return {true, platform::formatPattern(swr, 2, true, locale),
            platform::swrSeverityRow(platform::swrSeverity(swr)).meter};
}

QString SpokenPower(bool forward, double watts, const QLocale &locale)
{
    return (forward ? QStringLiteral("Forward power ") : QStringLiteral("Reflected power ")) +
           platform::shortestText(watts, locale) + QStringLiteral(" watts");
}

QString SpokenSwr(double swr, const QLocale &locale)
{
    const SwrDisplay shown = SwrDisplayFor(swr, locale);
    if (!shown.show)
        return QStringLiteral("SWR, no reading");
    return QStringLiteral("SWR ") + shown.text + QStringLiteral(", ") +
           platform::swrSeverityWords(platform::swrSeverity(swr));
}
