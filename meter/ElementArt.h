#pragma once
// Pictures of the plug-in elements: the top of an element as it sits in the storage case or in
// a socket. The picture's background is the panel's light grey, which is the key colour when
// the reflected element is drawn turned; the element itself never uses that exact colour, so
// no hole can open in it.

#include "meter/PanelArt.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>

constexpr QSize ElementImageSize(85, 82);

// The pictures' background, as ImageManipulation takes a key colour (0x00BBGGRR): the pixels
// a turned element leaves out.
constexpr uint32_t ElementKeyColour = platform::bgrFromRgb(PanelLightGrey);

// The round body is centred on the point the reflected element is turned about, so it
// turns in place and ends upside down on the very pixels it covered upright. The turn takes
// the picture with one grey row added below (ElementSocket::turnSource) about that canvas's
// middle, counted in whole pixels: the middle of the picture's height, and the line between
// its columns 42 and 43.
constexpr QPointF ElementBodyCentre(43.0, 41.0);
constexpr double ElementBodyRadius = 38.0;

// Colour accent of a band letter (H, A, B, C, D, E); an invalid colour for any other letter.
QColor BandAccentColor(QChar bandLetter);

// The face of one element: rating ("25 Watts"), frequency range ("100-250 MHz"), an arrow
// pointing right in the direction of power flow, and the model ("25C", whose last letter
// picks the band accent). ElementImageSize pixels, or that many times the device pixel ratio
// for a screen with more pixels (the ratio set on the image).
QImage ElementImage(const QString &powerText, const QString &rangeText, const QString &modelText,
                    qreal devicePixelRatio = 1.0);

// A picture laid at the top left of a canvas of `pixels` device pixels filled with the panel's
// light grey (the key colour of a turned element), at the given device pixel ratio.
QImage OnPanelLightGrey(const QImage &picture, QSize pixels, qreal devicePixelRatio);
