/*
 * Builds the needle from fixed columns and rows on a key-coloured buffer. For other device pixel
 * ratios it scales the needle by nearest-pixel lookup, so the result holds only colours of the
 * original, the key colour included.
 */
#include "meter/NeedleBitmap.h"

#include <algorithm>
#include <cmath>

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
    // Rows 8 to 120 hold the three-column shaft. From BaseRow on, the middle column turns light
    // grey too, so the last two rows are light grey across all three columns.
    for (int y = TipRow + 1; y <= LastRow; ++y) {
        const bool base = y >= BaseRow;
        needle.setPixel(LeftColumn, y, LightGrey);
        needle.setPixel(MiddleColumn, y, base ? LightGrey : Grey);
        needle.setPixel(RightColumn, y, LightGrey);
    }
    return needle;
}

PixelBuffer NeedleBitmap(double devicePixelRatio)
{
    const PixelBuffer needle = NeedleBitmap();
    if (!(devicePixelRatio > 0) || devicePixelRatio == 1.0)
        return needle;
    const int width = std::max(1, int(std::lround(needle.width() * devicePixelRatio)));
    const int height = std::max(1, int(std::lround(needle.height() * devicePixelRatio)));
    PixelBuffer scaled(width, height, NeedleKeyColour);
    // Each device pixel takes the needle pixel its centre falls in: whole blocks, no blending,
    // so the key colour stays exact and the edges stay sharp.
    const auto source = [devicePixelRatio](int device, int limit) {
        // At ratio 1.5, device columns 0, 1, 2 and 3 read needle columns 0, 1, 1 and 2. The clamp
        // keeps device column 16, the last of 17, on needle column 10 instead of 11.
        return std::min(limit - 1, int((device + 0.5) / devicePixelRatio));
    };
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            scaled.setPixel(x, y,
                            needle.pixel(source(x, needle.width()), source(y, needle.height())));
    return scaled;
}
