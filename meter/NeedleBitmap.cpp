#include "meter/NeedleBitmap.h"

namespace {

constexpr uint32_t Grey = 0x00808080;
constexpr uint32_t LightGrey = 0x00C0C0C0;
constexpr int LeftColumn = 4;
constexpr int MiddleColumn = 5;
constexpr int RightColumn = 6;
constexpr int TipRow = 7;
constexpr int BaseRow = 119;
constexpr int LastRow = 120;

} // namespace

PixelBuffer NeedleBitmap()
{
    PixelBuffer needle(NeedleBitmapWidth, NeedleBitmapHeight, NeedleKeyColour);
    needle.setPixel(MiddleColumn, TipRow, Grey);
    for (int y = TipRow + 1; y <= LastRow; ++y) {
        const bool base = y >= BaseRow;
        needle.setPixel(LeftColumn, y, LightGrey);
        needle.setPixel(MiddleColumn, y, base ? LightGrey : Grey);
        needle.setPixel(RightColumn, y, LightGrey);
    }
    return needle;
}
