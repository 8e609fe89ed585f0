// The meter's widgets on a screen with twice the pixels. The scale of a screen is fixed when
// the program starts, so the test runs its part at scale 2 in a child process of this test
// program (QT_SCALE_FACTOR=2); that part is disabled in the ordinary run.

#include "meter/Calibration.h"
#include "meter/ElementArt.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/PixelBuffer.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "tests/support/ChildRun.h"
#include "tests/support/ImageChecks.h"

#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

TEST(HighDpiTest, AtScaleTwoTheFaceTheNeedleAndTheTurnedElementAreDrawnInTheScreensPixels)
{
    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    testing_support::expectDisabledTestsPassInChild("HighDpiTest", env, 2);
}

// Runs only in the child, at scale 2.
TEST(HighDpiTest, DISABLED_FaceAtScaleTwo)
{
    MeterFace face;
    face.resize(305, 305);
    face.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&face));
    ASSERT_EQ(face.devicePixelRatioF(), 2.0);
    for (double angle : {-51.5, 0.0, 30.0}) {
        SCOPED_TRACE(angle);
        face.DrawNeedle(angle);
        const QImage shown = face.surfaceImage();
        ASSERT_EQ(shown.size(), QSize(610, 610));
        EXPECT_EQ(shown.devicePixelRatio(), 2.0);
        // The face drawn for the screen, with the needle scaled up by whole device pixels
        // turned about the pivot in the screen's pixels.
        PixelBuffer expected = PixelBuffer::fromImage(MeterFaceImage(QSize(305, 305), 2.0));
        const QPoint pivot = NeedlePivot(QSize(305, 305)) * 2;
        const PixelBuffer needle = NeedleBitmap(2.0);
        DrawRotatedImage(expected, pivot.x(), pivot.y(), &needle, NeedleKeyColour, angle, 3);
        EXPECT_EQ(shown.convertToFormat(QImage::Format_RGB32),
                  expected.toImage().convertToFormat(QImage::Format_RGB32));
    }
}

// Runs only in the child, at scale 2: the reflected element turns over at full resolution,
// every pixel of it, and lands upside down where the upright one was, within one device
// pixel (half a pixel of the panel; at scale 1 it lands exactly, see ElementSocketTest).
TEST(HighDpiTest, DISABLED_TurnedElementAtScaleTwo)
{
    ElementSocket socket(1);
    socket.resize(86, 87);
    socket.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&socket));
    const QImage picture = ElementImage(QStringLiteral("100 Watts"), QStringLiteral("100-250 MHz"),
                                        QStringLiteral("100C"), socket.devicePixelRatioF());
    ASSERT_EQ(picture.size(), QSize(170, 164));
    socket.setPicture(picture);
    const QImage upright = socket.surfaceImage();
    ASSERT_EQ(upright.size(), QSize(172, 174));
    const PixelBuffer source = socket.turnSource();
    socket.clearSurface();
    for (int angle = 0; angle >= -180; angle -= 5)
        socket.drawRotated(source, angle, ElementKeyColour);
    const QImage turned = socket.surfaceImage();
    const QRect body = testing_support::nonGreyBox(upright, PanelLightGrey);
    ASSERT_FALSE(body.isEmpty());
    // Pixels that differ from the upright element turned about the centre of its body,
    // moved by (dx, dy).
    const auto differing = [&](int dx, int dy) {
        int count = 0;
        for (int y = 0; y < upright.height(); ++y)
            for (int x = 0; x < upright.width(); ++x) {
                const QPoint from(body.left() + body.right() - x + dx,
                                  body.top() + body.bottom() - y + dy);
                const QRgb want = upright.valid(from) ? upright.pixel(from) : PanelLightGrey;
                count += (turned.pixel(x, y) | 0xFF000000) != (want | 0xFF000000);
            }
        return count;
    };
    int best = differing(0, 0);
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            best = std::min(best, differing(dx, dy));
    EXPECT_EQ(best, 0);
}
