#pragma once
// The 60 plug-in elements: six band letters (H, A, B, C, D, E) times ten power ratings
// (5 to 5000 W). Catalogue index = 10 x letter number + (9 - power number), so each letter's
// row starts with its largest rating. The index is an element's identity everywhere: the
// storage-case image, the value kept in the settings file, the element in a socket.
// Every value comes from the string table by numeric id; numbers in it are written with "."
// as the decimal separator and read the same way whatever the locale.

#include <QString>
#include <array>
#include <cstdint>

struct MeterElement
{
    int16_t ScaleNumber; // printed scale: 1 = 0-25, 2 = 0-50, 3 = 0-100
    double ScaleDivisor; // watts per unit of the printed scale
    QString RangeText;   // "2-30 MHz"
    QString PowerText;   // "5000 Watts"
    QString ModelText;   // "5000H": rating digits, then the band letter
    double WattsPerStep; // watts per step of the element's power slider
    QString FirstBand;   // lowest amateur band of the letter ("160")
    QString LastBand;    // highest amateur band of the letter ("10")
};

constexpr int ElementCount = 60;
using ElementTable = std::array<MeterElement, ElementCount>;

// The string table; "" for an id it does not hold.
QString LoadResString(int id);

// Builds all 60 entries, letting pending window events run after each element and after
// each letter. True when every number in the table was read.
bool FillElementArray(ElementTable &ElementArray);

bool IsValidElementIndex(int index);

// Tooltip of the element's image in the storage case: "5000-H 2-30 MHz 5000W"; "" for an
// index outside the catalogue.
QString ElementTooltip(int index);

// The rating digits of the model ("5000" for "5000H").
QString ElementRatingText(const MeterElement &element);
