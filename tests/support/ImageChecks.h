#pragma once
// Small measurements on pictures the program drew.

#include <QImage>
#include <QRect>

namespace testing_support {

// The smallest rectangle holding every pixel that is not the background colour.
inline QRect nonGreyBox(const QImage &image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) | 0xFF000000) != (background | 0xFF000000))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace testing_support
