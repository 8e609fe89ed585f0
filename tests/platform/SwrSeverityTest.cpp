// The severity table that the meter's reading and the graph's bands and legend share.

#include "platform/SwrSeverity.h"
#include "tests/support/TestSupport.h"

#include <QLocale>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(SwrSeverityTest, BandsBeginAtTheirLimitsOnTheUnroundedValue)
{
    const struct Case
    {
        double swr;
        SwrSeverity severity;
    } cases[] = {
        {0.4, SwrSeverity::Good}, {2.49, SwrSeverity::Good}, {2.4999, SwrSeverity::Good},
        {2.5, SwrSeverity::Fair}, {2.99, SwrSeverity::Fair}, {2.9999, SwrSeverity::Fair},
        {3.0, SwrSeverity::Poor}, {12.5, SwrSeverity::Poor}, {std::nan(""), SwrSeverity::Poor},
    };
    for (const Case &c : cases)
        EXPECT_EQ(swrSeverity(c.swr), c.severity) << c.swr;
}

// The legend names its bands by the same limits, with a point in any locale, as the graph's
// scale does.
TEST(SwrSeverityTest, LegendNamesComeFromTheLimits)
{
    const testing_support::ScopedDefaultLocale german(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(swrSeverityName(SwrSeverity::Good), QStringLiteral("SWR below 2.5"));
    EXPECT_EQ(swrSeverityName(SwrSeverity::Fair), QStringLiteral("2.5 to 3"));
    EXPECT_EQ(swrSeverityName(SwrSeverity::Poor), QStringLiteral("3 and above"));
}

} // namespace
