// The element sockets with the real element pictures: an upright element and the reflected
// element turned over in 5 degree frames, the way the panel turns it.

#include "meter/ui/ElementSocket.h"
#include "meter/ElementArt.h"
#include "meter/ElementCatalogue.h"
#include "meter/PanelArt.h"
#include "meter/PixelBuffer.h"
#include "tests/support/ImageChecks.h"

#include <QImage>
#include <QRect>
#include <gtest/gtest.h>

namespace {

constexpr uint32_t KeyBgr = 0xC0C0C0;
const QSize SocketSize(86, 87); // 1290 x 1305 twips

// The image turned through 180 degrees about the centre of `box`, on the panel grey.
QImage turnedAbout(const QImage &image, const QRect &box)
{
    QImage turned(image.size(), QImage::Format_RGB32);
    turned.fill(PanelLightGrey);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QPoint from(box.left() + box.right() - x, box.top() + box.bottom() - y);
            if (image.valid(from))
                turned.setPixel(x, y, image.pixel(from));
        }
    return turned;
}

int differingPixels(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) | 0xFF000000) != (b.pixel(x, y) | 0xFF000000))
                ++count;
    return count;
}

QImage elementPicture(int index)
{
    static const ElementTable table = [] {
        ElementTable t;
        FillElementArray(t);
        return t;
    }();
    const MeterElement &e = table[index];
    return ElementImage(e.PowerText, e.RangeText, e.ModelText);
}

} // namespace

TEST(ElementSocketTest, TurnedElementSitsWhereTheUprightOneSitsAndLeavesNothingBehind)
{
    ElementSocket forward(0), reflected(1), lastFrameOnly(1);
    for (ElementSocket *socket : {&forward, &reflected, &lastFrameOnly})
        socket->resize(SocketSize);

    for (int index = 0; index < ElementCount; ++index) {
        SCOPED_TRACE(index);
        const QImage picture = elementPicture(index);
        forward.setPicture(picture);
        const QImage upright = forward.surfaceImage();

        // The element sits in the middle of its socket.
        const QRect body = testing_support::nonGreyBox(upright, PanelLightGrey);
        ASSERT_FALSE(body.isEmpty());
        EXPECT_NEAR((body.left() + body.right()) / 2.0, (SocketSize.width() - 1) / 2.0, 0.5);
        EXPECT_NEAR((body.top() + body.bottom()) / 2.0, (SocketSize.height() - 1) / 2.0, 0.5);

        // Turned over as the panel turns it: the cleared socket, then the frames 0, -5, ...,
        // -180 degrees; the first shows the element just as it was dropped.
        reflected.setPicture(picture);
        const PixelBuffer source = reflected.turnSource();
        reflected.clearSurface();
        reflected.drawRotated(source, 0, KeyBgr);
        EXPECT_EQ(differingPixels(reflected.surfaceImage(), upright), 0);
        for (int angle = -5; angle >= -180; angle -= 5)
            reflected.drawRotated(source, angle, KeyBgr);
        const QImage turned = reflected.surfaceImage();
        // Upside down in the very place of the upright element.
        EXPECT_EQ(differingPixels(turned, turnedAbout(upright, body)), 0);

        // The earlier frames leave nothing behind: the socket shows the last frame alone.
        lastFrameOnly.setPicture(picture);
        lastFrameOnly.clearSurface();
        lastFrameOnly.drawRotated(source, -180, KeyBgr);
        EXPECT_EQ(differingPixels(turned, lastFrameOnly.surfaceImage()), 0);
        if (HasFailure())
            break;
    }
}
