#pragma once
// The needle drawn on both meter faces: an upright needle, 3 pixels wide, on a magenta
// background that the drawing leaves transparent. Turned about the bitmap's centre, the
// visible needle runs from about 20 to 133 pixels from the pivot.

#include "meter/PixelBuffer.h"

#include <cstdint>

constexpr uint32_t NeedleKeyColour = 0x00FF00FF; // magenta
constexpr int NeedleBitmapWidth = 11;
constexpr int NeedleBitmapHeight = 282;

// 11 x 282 pixels; columns 4 to 6 and rows 7 to 120 (from the top) hold the needle: grey
// (128) in the middle, light grey (192) at the sides, a one-pixel grey tip on row 7 and a
// light grey base on rows 119 and 120. Everything else is the key colour.
PixelBuffer NeedleBitmap();

// The needle for a screen of the given device pixel ratio: the same picture scaled up by
// whole device pixels (each pixel of the needle becomes a block of the screen's pixels, one
// or two wide at 1.5), about round(11 * ratio) x round(282 * ratio) pixels, so that turned
// about its centre it reaches as far on the face as at ratio 1. At ratio 1 it is NeedleBitmap.
PixelBuffer NeedleBitmap(double devicePixelRatio);
