#pragma once
// The arithmetic between a power slider and what the user reads: the slider range of an
// element's rating, a slider position turned into a meter reading and watts, the power
// captions, and the standing wave ratio with its display colour.

#include <QLocale>
#include <QString>
#include <cstdint>
#include <optional>

struct SliderRange
{
    int Maximum;
    int SmallChange;
    int LargeChange;
};

// Range for a power rating text ("5", "10", ..., "5000": the element's ModelText without its
// band letter); nothing for any other text.
std::optional<SliderRange> SliderRangeForRating(const QString &ratingText);

struct PowerReading
{
    double Reading; // on the element's printed scale, unrounded: the needle follows this
    double Watts;   // rounded to one decimal, halves away from zero: captions and SWR use this
};

PowerReading ComputePower(int position, double WattsPerStep, double ScaleDivisor);

// "12.5 Watts-->" and "<--2.5 Watts": the number in its shortest form with the locale's
// decimal separator.
QString FwdPowerCaption(double watts, const QLocale &locale = QLocale());
QString RefPowerCaption(double watts, const QLocale &locale = QLocale());

// SWR from forward and reflected watts; 0 when there is none (either power 0 or both equal).
// Negative when the reflected power exceeds the forward power.
double CalculateSWR(double Pf, double Pr);

struct SwrDisplay
{
    bool show;       // false: the reading is emptied and its colour left as it was
    QString text;    // "#0.00"
    uint32_t colour; // 0x00BBGGRR: platform/SwrSeverity's, chosen on the unrounded value
};

SwrDisplay SwrDisplayFor(double swr, const QLocale &locale = QLocale());

// The readings as a screen reader says them: "Forward power 12.5 watts", "Reflected power 0
// watts", and "SWR 1.92, below 2.5" with the band of the severity table in words ("SWR, no
// reading" where the meter shows none).
QString SpokenPower(bool forward, double watts, const QLocale &locale = QLocale());
QString SpokenSwr(double swr, const QLocale &locale = QLocale());
