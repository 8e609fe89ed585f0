#pragma once
// Rotate and compose: a picture is turned about its centre and laid, nearest neighbour, onto
// a drawing surface, with one colour of the picture left transparent. Used for the needles
// on the meter faces and for the turned reflected element.

#include "meter/PixelBuffer.h"

#include <QRect>
#include <QSize>
#include <cstdint>

// Draws `source` turned by AngleDegrees (positive clockwise on screen) with its centre on
// (CentreX, CentreY), destination pixels counted from the top-left. When bit 0 of Flags is
// set, source pixels of KeyColour (0x00BBGGRR) are not copied. Each destination pixel inside
// the working square of side N = sqrt(w^2 + h^2) + 2 takes the source pixel at
//   sx = dx*c - dy*s + w/2,  sy = dx*s + dy*c + h/2   (rows counted from the bottom,
//   dx, dy measured from the square's centre, c and s of the angle), rounded with floor(v + .5)
// and keeps its own colour where that point falls outside the source. Pixels beyond the
// surface are neither read nor written. A null or empty source draws nothing. The source
// remembers where its pixels land at each angle it is drawn at (KeyedPixels::turns), so a
// picture drawn again at an angle only has its copied pixels put in place.
//
// When touchedArea is given it receives a rectangle of the surface (from the top-left)
// outside which nothing was changed, empty when nothing could change; restoring that
// rectangle removes the drawing again.
void DrawRotatedImage(PixelBuffer &dest, int CentreX, int CentreY, const PixelBuffer *source,
                      uint32_t KeyColour, double AngleDegrees, int32_t Flags,
                      QRect *touchedArea = nullptr);

// True when DrawRotatedImage turns a picture of this size on whole pixels at 0, 90, 180 and
// 270 degrees: its width, its height and the working square's side N are all even or all
// odd. Otherwise the sample points of those frames fall halfway between two source pixels,
// and rounding noise in the sine and cosine decides which one is taken, differently in
// different parts of the picture: a picture turned over comes out sheared by a pixel.
bool TurnsOnWholePixels(QSize sourceSize);
