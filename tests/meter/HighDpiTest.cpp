// The meter's widgets on a screen with twice the pixels. The scale of a screen is fixed when
// the program starts, so the test runs its part at scale 2 in a child process of this test
// program (QT_SCALE_FACTOR=2); that part is disabled in the ordinary run.

#include "meter/Calibration.h"
#include "meter/ImageManipulation.h"
#include "meter/MeterFaceArt.h"
#include "meter/NeedleBitmap.h"
#include "meter/PixelBuffer.h"
#include "meter/ui/MeterFace.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <gtest/gtest.h>

TEST(HighDpiTest, AtScaleTwoTheFaceAndItsNeedleAreDrawnInTheScreensPixels)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=HighDpiTest.DISABLED_*")});
    ASSERT_TRUE(child.waitForFinished(120000));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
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
