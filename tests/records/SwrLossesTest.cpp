#include "records/SwrLosses.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

TEST(SwrLossesTest, ReflectionReturnLossAndMismatchLoss)
{
    const struct
    {
        const char *name;
        double swr;
        double reflection;
        double returnLossDb;
        double mismatchLossDb;
    } cases[] = {
        {"two to one", 2.0, 1.0 / 3, 9.5424, 0.5115},
        {"one and a half", 1.5, 0.2, 13.9794, 0.1773},
        {"three", 3.0, 0.5, 6.0206, 1.2494},
        {"nearly matched", 1.01, 0.004975, 46.0638, 0.000107},
        // Typed by hand below 1: the mirror of 2.0 above it.
        {"below one", 0.5, 1.0 / 3, 9.5424, 0.5115},
        // Large but finite: the mismatch loss keeps growing instead of turning infinite.
        {"huge", 1e300, 1.0, 0.0, 2993.98},
    };
    for (const auto &c : cases) {
        const auto losses = swrLosses(c.swr);
        ASSERT_TRUE(losses) << c.name;
        EXPECT_NEAR(losses->reflection, c.reflection, 1e-5) << c.name;
        ASSERT_TRUE(losses->returnLossDb) << c.name;
        EXPECT_NEAR(*losses->returnLossDb, c.returnLossDb, 1e-3) << c.name;
        EXPECT_NEAR(losses->mismatchLossDb, c.mismatchLossDb, 1e-3 * c.mismatchLossDb + 1e-6)
            << c.name;
        EXPECT_TRUE(std::isfinite(losses->mismatchLossDb)) << c.name;
    }
}

// A perfect match reflects nothing: no finite return loss exists, and none is made up.
TEST(SwrLossesTest, PerfectMatchHasNoReturnLossAndNoMismatchLoss)
{
    const auto losses = swrLosses(1.0);
    ASSERT_TRUE(losses);
    EXPECT_EQ(losses->reflection, 0.0);
    EXPECT_FALSE(losses->returnLossDb);
    EXPECT_EQ(losses->mismatchLossDb, 0.0);
}

TEST(SwrLossesTest, NoLossesForWhatIsNoSwr)
{
    for (double swr :
         {0.0, -2.0, std::numeric_limits<double>::quiet_NaN(),
          std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        EXPECT_FALSE(swrLosses(swr)) << swr;
}

} // namespace
