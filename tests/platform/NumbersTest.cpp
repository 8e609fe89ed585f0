/*
 * Table-driven checks of the platform number helpers: roundHalfEven to long long, formatPattern
 * and roundHalfAwayFromZero, which round the decimal as written, shortestText, and the parsers,
 * which return an empty optional on bad text. Each loop streams the input after a failed
 * expectation, so the failing row can be told apart.
 */
#include "platform/Numbers.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

// Past the range of long long the result holds at its end instead of wrapping.
TEST(NumbersTest, RoundHalfEven)
{
    // Ties go to the even neighbour: 1.5 and 2.5 both give 2. Values beyond the range of long
    // long, such as 9.3e18, give LLONG_MAX, and NaN gives 0.
    const struct Case
    {
        double in;
        long long out;
    } cases[] = {
        {0.5, 0},
        {1.5, 2},
        {2.5, 2},
        {-2.5, -2},
        {2.4999, 2},
        {2.5001, 3},
        {152.5, 152},
        {223.0, 223},
        {141.5, 142},
        {DBL_MAX, LLONG_MAX},
        {-DBL_MAX, LLONG_MIN},
        {9.3e18, LLONG_MAX},
        {-9223372036854775808.0, LLONG_MIN},
        {NAN, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundHalfEven(c.in), c.out) << c.in;
}

// With intDigit false, a value below 1 loses its leading zero (0.5 gives ".500") while 1.8 still
// gives "1.800". A negative value that rounds to zero is written without a sign.
TEST(NumbersTest, PatternRoundsHalfAwayFromZeroOnTheWrittenDecimal)
{
    const struct Case
    {
        double in;
        int decimals;
        bool intDigit;
        const char *out;
    } cases[] = {
        {0.25, 1, true, "0.3"}, // 25 W element at position 1
        {0.75, 1, true, "0.8"}, // position 3
        {1.25, 1, true, "1.3"}, // position 5
        {12.5, 1, true, "12.5"},
        {0.0, 1, true, "0.0"},
        {1.92495, 2, true, "1.92"},
        {2.4996, 2, true, "2.50"},
        {3.0, 2, true, "3.00"},
        {12.345, 2, true, "12.35"}, // binary 12.3449999... still rounds up
        {1.005, 2, true, "1.01"},
        {0.5, 3, false, ".500"},
        {1.8, 3, false, "1.800"},
        {1295.5, 3, false, "1295.500"},
        {0.92, 3, false, ".920"},
        {0.8 + 0.012, 3, false, ".812"},
        {-2.5, 0, true, "-3"},
        {-0.04, 1, true, "0.0"},
        {9.96, 1, true, "10.0"},
        {0.05, 1, true, "0.1"},
        {0.0123, 3, true, "0.012"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(formatPattern(c.in, c.decimals, c.intDigit).toStdString(), c.out) << c.in;
}

// The numeric twin of formatPattern, so a rounded value and its text agree: 1.005 to two places
// gives 1.01, as "1.01" does.
TEST(NumbersTest, RoundHalfAwayFromZeroReadsThePatternBack)
{
    const struct Case
    {
        double in;
        int decimals;
        double out;
    } cases[] = {
        {12.345, 2, 12.35},
        {-2.5, 0, -3.0},
        {1.005, 2, 1.01},
        {-0.04, 1, 0.0},
        {123.0, 3, 123.0},
        // Whole numbers have nothing to round, up to the largest double.
        {DBL_MAX, 1, DBL_MAX},
        {-DBL_MAX, 3, -DBL_MAX},
        {1e300, 0, 1e300},
        {4503599627370497.0, 1, 4503599627370497.0},
        {INFINITY, 1, INFINITY},
    };
    for (const Case &c : cases)
        EXPECT_EQ(roundHalfAwayFromZero(c.in, c.decimals), c.out) << c.in;
    // NaN is checked apart because NaN never compares equal, even to itself.
    EXPECT_TRUE(std::isnan(roundHalfAwayFromZero(NAN, 1)));
}

TEST(NumbersTest, PatternUsesTheLocaleSeparator)
{
    EXPECT_EQ(formatPattern(14.15, 3, false, QLocale(QLocale::German)), QStringLiteral("14,150"));
}

TEST(NumbersTest, ShortestText)
{
    EXPECT_EQ(shortestText(12.5), QStringLiteral("12.5"));
    EXPECT_EQ(shortestText(50.0), QStringLiteral("50"));
    EXPECT_EQ(shortestText(5000.0), QStringLiteral("5000"));
    EXPECT_EQ(shortestText(0.3), QStringLiteral("0.3"));
    // Negative zero is written without a sign.
    EXPECT_EQ(shortestText(-0.0), QStringLiteral("0"));
    EXPECT_EQ(shortestText(2.5, QLocale(QLocale::German)), QStringLiteral("2,5"));
}

TEST(NumbersTest, ParseDecimalIgnoresLocale)
{
    // A leading point and surrounding spaces are accepted; an exponent, a comma, hex or a second
    // point are not.
    EXPECT_EQ(parseDecimal(u".1"), 0.1);
    EXPECT_EQ(parseDecimal(u" 2.5 "), 2.5);
    EXPECT_EQ(parseDecimal(u"-3"), -3.0);
    for (const char16_t *bad : {u"", u".", u"1.2.3", u"abc", u"1e9", u"1,5", u"0x10"})
        EXPECT_FALSE(parseDecimal(bad).has_value()) << QString::fromUtf16(bad).toStdString();
    // The user parser takes the locale's comma and also a point, so 1,5 and 1.5 both read as 1.5
    // in German.
    EXPECT_EQ(parseUserDecimal(u"1,5", QLocale(QLocale::German)), 1.5);
    EXPECT_EQ(parseUserDecimal(u"1.5", QLocale(QLocale::German)), 1.5);
}

TEST(NumbersTest, ParseInt16)
{
    EXPECT_EQ(parseInt16(u"12"), int16_t(12));
    EXPECT_EQ(parseInt16(u"-1"), int16_t(-1));
    EXPECT_EQ(parseInt16(u" 7 "), int16_t(7));
    // Both ends of int16 are accepted, and one past either end is refused rather than wrapped.
    EXPECT_EQ(parseInt16(u"32767"), int16_t(32767));
    EXPECT_EQ(parseInt16(u"-32768"), int16_t(-32768));
    for (const char16_t *bad :
         {u"", u"abc", u"1e9", u"32768", u"-32769", u"1.5", u"-", u"99999999999999999999"})
        EXPECT_FALSE(parseInt16(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}
