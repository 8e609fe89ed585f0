/*
 * Places the printed graph on the page by rounding the page size, then the size difference, to
 * whole twips before halving each axis.
 */
#include "records/PrintGeometry.h"

#include "platform/Numbers.h"

namespace records {

int centredOffset(double pageTwips, double pictureTwips)
{
    // Example: a 12240.4 twip page and a 10001 twip picture round to 12240, a difference of 2239,
    // and an offset of 1119.
    const double page = static_cast<double>(platform::roundHalfEven(pageTwips));
    // Integer division truncates toward zero, also for a negative difference.
    return static_cast<int>(platform::roundHalfEven(page - pictureTwips) / 2);
}

PrintCorner printCorner(double pageWidthTwips, double pageHeightTwips, double pictureWidthTwips,
                        double pictureHeightTwips)
{
    return {centredOffset(pageWidthTwips, pictureWidthTwips),
            centredOffset(pageHeightTwips, pictureHeightTwips)};
}

double twipsToDevice(double twips, int dotsPerInch)
{
    // Example: 1440 twips at 600 dpi gives 600 device units.
    return twips * dotsPerInch / TwipsPerInch;
}

} // namespace records
