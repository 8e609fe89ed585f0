#include "platform/PanelColors.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Colours are written 0x00BBGGRR; Qt's pixels are 0xAARRGGBB.
TEST(PanelColorsTest, ConvertBetweenTheTablesOrderAndQtPixels)
{
    EXPECT_EQ(rgbFromBgr(0x000080FF), qRgb(255, 128, 0));
    EXPECT_EQ(bgrFromRgb(qRgb(255, 128, 0)), 0x000080FFu);
    EXPECT_EQ(bgrFromRgb(qRgba(1, 2, 3, 0)), 0x00030201u) << "alpha is no part of it";
}

} // namespace
