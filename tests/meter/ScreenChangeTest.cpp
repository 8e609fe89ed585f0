// A face and a socket moved from a screen of ordinary pixels to one with twice as many and
// back, as when a person drags the window across two monitors. The test runs its part in a
// child process of this test program on two offscreen screens side by side, the second of
// ratio 2 (a platform configuration file); that part is disabled in the ordinary run.

#include "meter/Calibration.h"
#include "meter/ElementArt.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/PixelBuffer.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "tests/support/ChildRun.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const char TwoScreens[] = R"({"screens": [
  {"name": "plain", "x": 0, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "dpr": 1},
  {"name": "dense", "x": 1000, "y": 0, "width": 1000, "height": 800, "logicalDpi": 96, "dpr": 2}
]})";

constexpr QSize FaceSize(305, 305);

// The face as it should show at a ratio: drawn for it, the needle turned in its pixels.
QImage expectedFace(double ratio, double angle)
{
    PixelBuffer expected = PixelBuffer::fromImage(MeterFaceImage(FaceSize, ratio));
    const QPoint pivot = NeedlePivot(FaceSize) * int(ratio);
    const PixelBuffer needle = NeedleBitmap(ratio);
    DrawRotatedImage(expected, pivot.x(), pivot.y(), &needle, NeedleKeyColour, angle, 3);
    return expected.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage elementAt(qreal ratio)
{
    return ElementImage(QStringLiteral("100 Watts"), QStringLiteral("100-250 MHz"),
                        QStringLiteral("100C"), ratio);
}

// Moves a window onto the screen at x and waits until it has been painted at that ratio.
bool moveOnto(QWidget &window, int x, qreal ratio)
{
    window.move(x + 100, 100);
    return QTest::qWaitFor([&] { return window.devicePixelRatioF() == ratio; }) &&
           QTest::qWaitForWindowExposed(&window);
}

} // namespace

TEST(ScreenChangeTest, FaceAndSocketAreDrawnAnewInThePixelsOfTheScreenTheyMoveTo)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile config(dir.filePath(QStringLiteral("screens.json")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(TwoScreens);
    config.close();

    QProcessEnvironment env;
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"),
               QStringLiteral("offscreen:configfile=") + config.fileName());
    testing_support::expectDisabledTestsPassInChild("ScreenChangeTest", env, 2);
}

// Runs only in the child, on the two screens.
TEST(ScreenChangeTest, DISABLED_FaceWithItsNeedle)
{
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    MeterFace face;
    face.resize(FaceSize);
    face.move(100, 100);
    face.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&face));
    ASSERT_EQ(face.devicePixelRatioF(), 1.0);
    face.DrawNeedle(30.0);
    EXPECT_EQ(face.surfaceImage().convertToFormat(QImage::Format_RGB32), expectedFace(1, 30.0));

    // Across, the needle stays where it was and the face is drawn in the finer pixels.
    ASSERT_TRUE(moveOnto(face, 1000, 2.0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return face.surfaceImage().devicePixelRatio() == 2.0; }));
    EXPECT_EQ(face.surfaceImage().convertToFormat(QImage::Format_RGB32), expectedFace(2, 30.0));
    face.DrawNeedle(-20.0);
    EXPECT_EQ(face.surfaceImage().convertToFormat(QImage::Format_RGB32), expectedFace(2, -20.0));

    // And back.
    ASSERT_TRUE(moveOnto(face, 0, 1.0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return face.surfaceImage().devicePixelRatio() == 1.0; }));
    EXPECT_EQ(face.surfaceImage().convertToFormat(QImage::Format_RGB32), expectedFace(1, -20.0));
}

// Runs only in the child, on the two screens.
TEST(ScreenChangeTest, DISABLED_SocketWithItsElement)
{
    ElementSocket socket(0);
    socket.resize(86, 87);
    socket.move(100, 100);
    socket.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&socket));
    socket.setPicture(elementAt(1.0), [](qreal ratio) { return elementAt(ratio); });
    const QImage plain = socket.surfaceImage();
    ASSERT_EQ(plain.size(), QSize(86, 87));

    ASSERT_TRUE(moveOnto(socket, 1000, 2.0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.surfaceImage().devicePixelRatio() == 2.0; }));
    const QImage dense = socket.surfaceImage();
    EXPECT_EQ(dense.size(), QSize(172, 174));
    // The element drawn for the finer screen, not the plain picture blown up: the same
    // socket made on that screen shows exactly this.
    ElementSocket made(0);
    made.resize(86, 87);
    made.move(1100, 100);
    made.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&made));
    ASSERT_EQ(made.devicePixelRatioF(), 2.0);
    made.setPicture(elementAt(2.0), [](qreal ratio) { return elementAt(ratio); });
    EXPECT_EQ(dense, made.surfaceImage());
    EXPECT_NE(dense, plain.scaled(plain.size() * 2));

    ASSERT_TRUE(moveOnto(socket, 0, 1.0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return socket.surfaceImage().devicePixelRatio() == 1.0; }));
    EXPECT_EQ(socket.surfaceImage(), plain);
}
