#include "records/PrintGeometry.h"

#include <gtest/gtest.h>

namespace {

struct CornerCase
{
    const char *name;
    double pageWidth, pageHeight;
    double pictureWidth, pictureHeight;
    records::PrintCorner expected;
};

class PrintCornerTest : public testing::TestWithParam<CornerCase>
{
};

TEST_P(PrintCornerTest, CentresThePictureOnThePage)
{
    const CornerCase &c = GetParam();
    EXPECT_EQ(records::printCorner(c.pageWidth, c.pageHeight, c.pictureWidth, c.pictureHeight),
              c.expected);
}

const CornerCase cornerCases[] = {
    {"UsLetterLandscape", 15840, 12240, 13163, 9134, {1338, 1553}},
    // 297 x 210 mm: the page size itself is first rounded to whole twips, halves to even.
    {"A4Landscape", 16837.8, 11905.5, 13163, 9134, {1837, 1386}},
    // A page smaller than the picture: the halving truncates toward zero, not downwards.
    {"A5LandscapeSmallerThanPicture", 11906, 8391, 13163, 9134, {-628, -371}},
    // 2677.5 -> 2678 -> 1339 and 3107.5 -> 3108 -> 1554, where dropping the half would
    // give 1338 and 1553.
    {"HalfRoundsToEvenBeforeHalving", 15840, 12240, 13162.5, 9132.5, {1339, 1554}},
    {"NegativeHalfRoundsToEven", 12240, 8390, 13163.5, 9135.5, {-462, -373}},
    // Wider than 16-bit twips can hold (a 23.4 inch sheet): still centred.
    {"SheetBeyondSixteenBits", 33676, 23811, 13163, 9134, {10256, 7338}},
};

INSTANTIATE_TEST_SUITE_P(Pages, PrintCornerTest, testing::ValuesIn(cornerCases),
                         [](const testing::TestParamInfo<CornerCase> &info) {
                             return std::string(info.param.name);
                         });

TEST(PrintGeometryTest, TwipsToPrinterDots)
{
    EXPECT_DOUBLE_EQ(records::twipsToDevice(1440, 1200), 1200.0);
    EXPECT_DOUBLE_EQ(records::twipsToDevice(13163, 600), 13163 * 600 / 1440.0);
    EXPECT_DOUBLE_EQ(records::twipsToDevice(-461, 72), -461 / 20.0);
}

} // namespace
