/*
 * Builds the catalogue of 60 elements from a small built-in string table looked up by numeric id,
 * with ids grouped by the thousand as ranges, letters, ratings, divisors, scales, watts per step
 * and band names. FillElementArray walks letter numbers and power numbers, joins strings into the
 * display texts and reads the numeric fields through parseDecimal and parseInt16. Any number that
 * fails to read leaves 0 in its field and makes the result false. ElementTooltip and
 * FillElementArray share the same index layout, one as the inverse of the other.
 */
#include "meter/ElementCatalogue.h"

#include "platform/Clock.h"
#include "platform/Numbers.h"

#include <optional>

namespace {

constexpr int RangeIds = 1000;  // 6: frequency range of each letter, in MHz
constexpr int LetterIds = 2000; // 6: band letters
constexpr int PowerIds = 3000;  // 10: power ratings in watts

constexpr int LetterCount = 6;
constexpr int PowerCount = 10;

// Beyond the three groups above: 4000s ScaleDivisor values, 5000s ScaleNumber values,
// 6000s WattsPerStep values, 7000s amateur band names.
struct ResString
{
    int id;
    const char *text;
};

// Range strings are used only as text; the 4000s, 5000s and 6000s entries are the only ones read
// as numbers.
constexpr ResString StringTable[] = {
    {1000, "2-30"},     {1001, "25-60"}, {1002, "50-125"}, {1003, "100-250"}, {1004, "200-500"},
    {1005, "400-1000"}, {2000, "H"},     {2001, "A"},      {2002, "B"},       {2003, "C"},
    {2004, "D"},        {2005, "E"},     {3000, "5"},      {3001, "10"},      {3002, "25"},
    {3003, "50"},       {3004, "100"},   {3005, "250"},    {3006, "500"},     {3007, "1000"},
    {3008, "2500"},     {3009, "5000"},  {4000, ".1"},     {4001, "1"},       {4002, "10"},
    {4003, "100"},      {5000, "1"},     {5001, "2"},      {5002, "3"},       {6000, "1"},
    {6001, ".5"},       {6002, ".25"},   {6003, ".1"},     {7000, "160"},     {7001, "80"},
    {7002, "40"},       {7003, "30"},    {7004, "20"},     {7005, "17"},      {7006, "15"},
    {7007, "12"},       {7008, "10"},    {7009, "6"},      {7010, "2"},       {7011, "222"},
    {7012, "440"},      {7013, "902"},   {7014, "1296"},
};

// String ids by power number P (0 = 5 W ... 9 = 5000 W): the divisor, the watts per slider
// step and the printed scale. Rating / divisor is always the full-scale value (25, 50, 100).
struct PowerRow
{
    int divisor;
    int step;
    int scale;
};

// Example: P = 2 (25 W) takes divisor "1", ".25" W per step and scale "1" (0-25), so 25 / 1 = 25
// is the full scale; P = 0 (5 W) takes ".1" and scale "2", so 5 / .1 = 50.
constexpr PowerRow PowerRows[PowerCount] = {
    {4000, 6003, 5001}, {4000, 6003, 5002}, {4001, 6002, 5000}, {4001, 6001, 5001},
    {4001, 6000, 5002}, {4002, 6000, 5000}, {4002, 6000, 5001}, {4002, 6000, 5002},
    {4003, 6000, 5000}, {4003, 6000, 5001},
};

// String ids of the first and last amateur band by letter number L.
struct LetterRow
{
    int firstBand;
    int lastBand;
};

// H (L = 0) spans "160" to "10"; B has a single band, id 7009 at both ends.
constexpr LetterRow LetterRows[LetterCount] = {
    {7000, 7008}, {7007, 7009}, {7009, 7009}, {7010, 7011}, {7011, 7012}, {7012, 7014},
};

static_assert(LetterCount * PowerCount == ElementCount);

} // namespace

QString LoadResString(int id)
{
    // A linear search over the table; an id it does not hold gives a null QString.
    for (const ResString &s : StringTable) {
        if (s.id == id)
            return QString::fromLatin1(s.text);
    }
    return QString();
}

bool FillElementArray(ElementTable &ElementArray)
{
    bool allRead = true;
    // The helpers record a failed read in allRead but still return 0, so the loop always fills
    // every entry.
    auto number = [&allRead](int id) {
        const std::optional<double> value = platform::parseDecimal(LoadResString(id));
        allRead = allRead && value.has_value();
        return value.value_or(0.0);
    };
    auto whole = [&allRead](int id) {
        const std::optional<int16_t> value = platform::parseInt16(LoadResString(id));
        allRead = allRead && value.has_value();
        return value.value_or(int16_t(0));
    };

    for (int L = 0; L < LetterCount; ++L) {
        // P runs downward, so slot 9 - P puts each letter's largest rating first; L = 3, P = 9
        // fills index 30 with "5000C".
        for (int P = PowerCount - 1; P >= 0; --P) {
            MeterElement &e = ElementArray[L * PowerCount + (PowerCount - 1 - P)];
            const QString rating = LoadResString(PowerIds + P);
            e.ModelText = rating + LoadResString(LetterIds + L);
            e.RangeText = LoadResString(RangeIds + L) + QStringLiteral(" MHz");
            e.PowerText = rating + QStringLiteral(" Watts");
            e.ScaleDivisor = number(PowerRows[P].divisor);
            e.WattsPerStep = number(PowerRows[P].step);
            e.ScaleNumber = whole(PowerRows[P].scale);
            e.FirstBand = LoadResString(LetterRows[L].firstBand);
            e.LastBand = LoadResString(LetterRows[L].lastBand);
            // Lets pending window events run between elements and between letters.
            platform::processPendingEvents();
        }
        platform::processPendingEvents();
    }
    return allRead;
}

bool IsValidElementIndex(int index)
{
    return index >= 0 && index < ElementCount;
}

QString ElementTooltip(int index)
{
    if (!IsValidElementIndex(index))
        return QString();
    // The inverse of the fill layout: index 27 gives L = 2 and P = 9 - 7 = 2, so "25-B 50-125 MHz
    // 25W".
    const int L = index / PowerCount;
    const int P = PowerCount - 1 - index % PowerCount;
    const QString rating = LoadResString(PowerIds + P);
    return rating + QLatin1Char('-') + LoadResString(LetterIds + L) + QLatin1Char(' ') +
           LoadResString(RangeIds + L) + QStringLiteral(" MHz ") + rating + QLatin1Char('W');
}

QString ElementRatingText(const MeterElement &element)
{
    // Drops the last character, the band letter; an empty model is returned as it is.
    return element.ModelText.chopped(element.ModelText.isEmpty() ? 0 : 1);
}
