#pragma once
// The panel's colours, written 0x00BBGGRR as the instrument's tables write colours. Both
// windows and every picture drawn for the panel take them from here: the panel's grey is
// also the surround of the pictures, which blends into the panel and is the key colour of
// the turned element, so it must be one value.

#include <QRgb>
#include <cstdint>

namespace platform {

// The panel, its frames and the pictures' surround.
constexpr uint32_t PanelGrey = 0x00C0C0C0;
// Headings and the text of the choice boxes and lists.
constexpr uint32_t PanelNavy = 0x00800000;
// The readouts of element data, watts and SWR.
constexpr uint32_t ReadoutBack = 0x00404040;
constexpr uint32_t ReadoutText = 0x00FFFF00;

// Between 0x00BBGGRR and Qt's 0xAARRGGBB pixels (opaque).
constexpr QRgb rgbFromBgr(uint32_t bgr)
{
    return qRgb(int(bgr & 0xFFu), int((bgr >> 8) & 0xFFu), int((bgr >> 16) & 0xFFu));
}
constexpr uint32_t bgrFromRgb(QRgb rgb)
{
    return uint32_t(qRed(rgb)) | uint32_t(qGreen(rgb)) << 8 | uint32_t(qBlue(rgb)) << 16;
}

} // namespace platform
