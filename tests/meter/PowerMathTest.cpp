/*
 * Checks the meter arithmetic against tables of cases: which rating strings give a slider range,
 * how a slider position becomes a needle reading and rounded watts with their captions, how
 * forward and reflected power give an SWR with its shown text and colour band, and how readings
 * are spoken. Each test walks its case array and tags failures with the case name or input. Text
 * that carries a decimal number is checked in English and German, so the separator must follow the
 * locale passed in.
 */
#include "meter/PowerMath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Two fixed locales: English writes a decimal point and German a comma, as the "12,5" and "1,50"
// checks expect.
const QLocale english(QLocale::English, QLocale::UnitedStates);
const QLocale german(QLocale::German, QLocale::Germany);

TEST(PowerMathTest, SliderRangeForEveryRating)
{
    const struct Case
    {
        const char *rating;
        int maximum;
        // One step size per rating, checked against both SmallChange and LargeChange.
        int change;
    } cases[] = {
        {"5", 50, 1},    {"10", 100, 1},  {"25", 100, 1},    {"50", 100, 1},     {"100", 100, 1},
        {"250", 250, 2}, {"500", 500, 2}, {"1000", 1000, 5}, {"2500", 2500, 10}, {"5000", 5000, 10},
    };
    for (const Case &c : cases) {
        const auto range = SliderRangeForRating(QString::fromLatin1(c.rating));
        ASSERT_TRUE(range) << c.rating;
        EXPECT_EQ(range->Maximum, c.maximum) << c.rating;
        EXPECT_EQ(range->SmallChange, c.change) << c.rating;
        EXPECT_EQ(range->LargeChange, c.change) << c.rating;
    }
    // Only the exact listed strings give a range: empty, a suffix, a leading zero, a leading space
    // and unlisted values such as 75 or 10000 give none.
    for (const char *other : {"", "5H", "05", "75", "10000", " 5"})
        EXPECT_FALSE(SliderRangeForRating(QString::fromLatin1(other))) << other;
}

TEST(PowerMathTest, PositionToReadingWattsAndCaptions)
{
    // The table fits Reading = position * wattsPerStep / scaleDivisor and Watts = position *
    // wattsPerStep rounded to one decimal, e.g. 3 * 0.25 = 0.75 reads 0.75 and is captioned 0.8.
    const struct Case
    {
        const char *name;
        int position;
        double wattsPerStep;
        double scaleDivisor;
        double reading;
        const char *fwd;
        const char *ref;
    } cases[] = {
        {"5 W full", 50, 0.1, 0.1, 50, "5 Watts-->", "<--5 Watts"},
        {"5 W half", 25, 0.1, 0.1, 25, "2.5 Watts-->", "<--2.5 Watts"},
        {"5 W zero", 0, 0.1, 0.1, 0, "0 Watts-->", "<--0 Watts"},
        {"25 W step 1", 1, 0.25, 1, 0.25, "0.3 Watts-->", "<--0.3 Watts"},
        {"25 W step 3", 3, 0.25, 1, 0.75, "0.8 Watts-->", "<--0.8 Watts"},
        {"25 W step 5", 5, 0.25, 1, 1.25, "1.3 Watts-->", "<--1.3 Watts"},
        {"250 W", 125, 1, 10, 12.5, "125 Watts-->", "<--125 Watts"},
        {"5000 W full", 5000, 1, 100, 50, "5000 Watts-->", "<--5000 Watts"},
        {"10 W step 7", 7, 0.1, 0.1, 7, "0.7 Watts-->", "<--0.7 Watts"},
    };
    for (const Case &c : cases) {
        const PowerReading power = ComputePower(c.position, c.wattsPerStep, c.scaleDivisor);
        EXPECT_NEAR(power.Reading, c.reading, 1e-9) << c.name;
        EXPECT_EQ(FwdPowerCaption(power.Watts, english), QString::fromLatin1(c.fwd)) << c.name;
        EXPECT_EQ(RefPowerCaption(power.Watts, english), QString::fromLatin1(c.ref)) << c.name;
    }
    // The needle follows the unrounded reading, the watts are rounded.
    EXPECT_EQ(ComputePower(1, 0.25, 1).Reading, 0.25);
    // Compared exactly, so the rounding must yield the same double as the literal 0.3.
    EXPECT_EQ(ComputePower(1, 0.25, 1).Watts, 0.3);
    EXPECT_EQ(FwdPowerCaption(12.5, german), QStringLiteral("12,5 Watts-->"));
}

TEST(PowerMathTest, SwrValueTextAndColour)
{
    // Values fit (1 + sqrt(r/f)) / (1 - sqrt(r/f)): for 100/10, sqrt(0.1) is about 0.316, giving
    // 1.316 / 0.684, about 1.92. Nothing is shown when reflected is zero or not below forward.
    const struct Case
    {
        const char *name;
        double forward;
        double reflected;
        const char *text; // nullptr: nothing shown
        uint32_t colour;
    } cases[] = {
        {"100/10", 100, 10, "1.92", 0x00FFFF00}, {"100/18", 100, 18, "2.47", 0x00FFFF00},
        {"100/19", 100, 19, "2.55", 0x000080FF}, {"100/25 exactly 3", 100, 25, "3.00", 0x000000FF},
        {"100/50", 100, 50, "5.83", 0x000000FF}, {"0.3/0.1", 0.3, 0.1, "3.73", 0x000000FF},
        {"no reflection", 100, 0, nullptr, 0},   {"no forward", 0, 10, nullptr, 0},
        {"equal", 50, 50, nullptr, 0},           {"reflected above forward", 10, 20, nullptr, 0},
    };
    for (const Case &c : cases) {
        const double swr = CalculateSWR(c.forward, c.reflected);
        const SwrDisplay display = SwrDisplayFor(swr, english);
        if (!c.text) {
            EXPECT_FALSE(display.show) << c.name;
            EXPECT_TRUE(display.text.isEmpty()) << c.name;
            continue;
        }
        EXPECT_TRUE(display.show) << c.name;
        EXPECT_EQ(display.text, QString::fromLatin1(c.text)) << c.name;
        EXPECT_EQ(display.colour, c.colour) << c.name;
    }
    EXPECT_NEAR(CalculateSWR(100, 10), 1.92495, 1e-5);
    EXPECT_EQ(CalculateSWR(100, 25), 3.0);
    // Reflected above forward yields a negative SWR, which the display then hides.
    EXPECT_LT(CalculateSWR(10, 20), 0);
    EXPECT_EQ(CalculateSWR(50, 50), 0);
}

TEST(PowerMathTest, SwrColourFollowsTheUnroundedValue)
{
    // The band comes from the unrounded value: 2.4996 prints as "2.50" yet keeps the lowest
    // colour, and each band starts at its edge (2.5, 3) inclusive.
    const struct Case
    {
        double swr;
        const char *text;
        uint32_t colour;
    } cases[] = {
        {2.4996, "2.50", 0x00FFFF00}, {2.5, "2.50", 0x000080FF},     {2.9999, "3.00", 0x000080FF},
        {3.0, "3.00", 0x000000FF},    {12.345, "12.35", 0x000000FF}, {1.005, "1.01", 0x00FFFF00},
    };
    for (const Case &c : cases) {
        const SwrDisplay display = SwrDisplayFor(c.swr, english);
        EXPECT_TRUE(display.show) << c.swr;
        EXPECT_EQ(display.text, QString::fromLatin1(c.text)) << c.swr;
        EXPECT_EQ(display.colour, c.colour) << c.swr;
    }
    EXPECT_EQ(SwrDisplayFor(1.5, german).text, QStringLiteral("1,50"));
    EXPECT_FALSE(SwrDisplayFor(-3.0).show);
    EXPECT_FALSE(SwrDisplayFor(std::nan("")).show);
    // A negative forward power gives 0, which the display hides, rather than a NaN.
    EXPECT_EQ(CalculateSWR(-10, 5), 0); // no square root of a negative ratio
}

TEST(PowerMathTest, ReadingsAsAScreenReaderSaysThem)
{
    // Spoken band names use the same 2.5 and 3 edges; zero and negative values are spoken as no
    // reading.
    const struct Case
    {
        double swr;
        const char *spoken;
    } cases[] = {
        {1.5, "SWR 1.50, below 2.5"}, {2.4996, "SWR 2.50, below 2.5"},
        {2.5, "SWR 2.50, 2.5 to 3"},  {3.0, "SWR 3.00, 3 and above"},
        {0, "SWR, no reading"},       {-3.0, "SWR, no reading"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SpokenSwr(c.swr, english), QString::fromLatin1(c.spoken)) << c.swr;
    // Only the number follows the locale; the band words keep "2.5" in German too.
    EXPECT_EQ(SpokenSwr(1.5, german), QStringLiteral("SWR 1,50, below 2.5"));
    // The first argument picks "Forward" when true and "Reflected" when false.
    EXPECT_EQ(SpokenPower(true, 50, english), QStringLiteral("Forward power 50 watts"));
    EXPECT_EQ(SpokenPower(false, 2.5, german), QStringLiteral("Reflected power 2,5 watts"));
}

} // namespace
