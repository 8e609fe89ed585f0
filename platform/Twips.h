#pragma once
// Positions in the instrument's layout tables are in twips; on screen 15 twips make one
// device-independent pixel.

#include <QRect>
#include <cmath>

namespace platform {

constexpr int TwipsPerPixel = 15;

inline int twipsToPixels(int twips)
{
    return static_cast<int>(std::nearbyint(twips / double(TwipsPerPixel)));
}

inline int pixelsToTwips(int pixels)
{
    return pixels * TwipsPerPixel;
}

// Left, top, width, height in twips to a pixel rectangle.
inline QRect twipsRect(int left, int top, int width, int height)
{
    return QRect(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                 twipsToPixels(height));
}

// A colour written as 0x00BBGGRR.
inline unsigned bgrRed(unsigned bgr)
{
    return bgr & 0xFFu;
}
inline unsigned bgrGreen(unsigned bgr)
{
    return (bgr >> 8) & 0xFFu;
}
inline unsigned bgrBlue(unsigned bgr)
{
    return (bgr >> 16) & 0xFFu;
}

} // namespace platform
