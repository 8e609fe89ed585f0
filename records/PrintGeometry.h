#pragma once
// Where the SWR graph lands on the printed page. All lengths are twips (1/1440 inch): the
// picture is printed at its own size, and its top left corner is placed so that it sits in
// the middle of the page.

namespace records {

constexpr int TwipsPerInch = 1440;
constexpr int TwipsPerPoint = 20;

struct PrintCorner
{
    int x = 0;
    int y = 0;
    friend bool operator==(const PrintCorner &, const PrintCorner &) = default;
};

// One axis of the corner: (page - picture) rounded to the nearest whole twip, halves to
// even, then halved with the remainder dropped. Negative when the page is the smaller, so
// the picture hangs over both edges alike.
int centredOffset(double pageTwips, double pictureTwips);

// The page size as the printer reports it (twips, rounded to whole twips the way the
// printer object hands them out) and the picture's size.
PrintCorner printCorner(double pageWidthTwips, double pageHeightTwips, double pictureWidthTwips,
                        double pictureHeightTwips);

// Twips to the device units of a printer with the given resolution (dots per inch).
double twipsToDevice(double twips, int dotsPerInch);

} // namespace records
