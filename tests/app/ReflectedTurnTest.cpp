// The reflected element turning over in its socket, driven through the panel's window: the
// case opened with a click, an element picked up by moving the mouse over it, and the drop
// delivered to the window, which hands it to the socket under the pointer.

#include "app/MeterPanel.h"
#include "meter/PanelArt.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/StorageCaseImage.h"
#include "tests/app/PanelInput.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/ImageChecks.h"
#include "tests/support/TestSupport.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>
#include <iostream>

using testing_support::TempDataDir;

namespace {

constexpr double FrameSeconds = 0.0062;
constexpr int TurnFrames = 37;

// A started panel, active, with its storage case opened by a click on its button.
std::unique_ptr<MeterPanel> panelWithOpenCase()
{
    auto panel = startPanel();
    EXPECT_TRUE(testing_support::activateWindowOf(panel.get()));
    testing_support::openCase(*panel);
    return panel;
}

// Moves the mouse over the element's picture and lets it go over the socket; returns when
// the drop has been handled.
void dragElement(MeterPanel &panel, int element, int socket)
{
    ASSERT_TRUE(testing_support::dragElement(panel, element, socket))
        << "the socket refused the element";
}

// Pixels of `turned` that are not `upright` turned through 180 degrees about the middle of
// the upright element.
int pixelsOffTheUprightTurnedOver(const QImage &upright, const QImage &turned)
{
    const QRect box = testing_support::nonGreyBox(upright, PanelLightGrey);
    int count = 0;
    for (int y = 0; y < turned.height(); ++y)
        for (int x = 0; x < turned.width(); ++x) {
            const QPoint from(box.left() + box.right() - x, box.top() + box.bottom() - y);
            const QRgb expected = upright.valid(from) ? upright.pixel(from) : PanelLightGrey;
            if ((turned.pixel(x, y) | 0xFF000000) != (expected | 0xFF000000))
                ++count;
        }
    return count;
}

} // namespace

TEST(ReflectedTurnTest, TakesAQuarterSecondWithThePanelAtWorkAndEndsInTheForwardElementsPlace)
{
    TempDataDir data;
    auto panel = panelWithOpenCase();
    dragElement(*panel, 2, 0);

    // A timer of the window keeps ticking while the element turns.
    int ticksWhileTurning = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, panel.get(), [&] {
        if (panel->isRotating())
            ++ticksWhileTurning;
    });
    ticker.start(10);
    QElapsedTimer clock;
    clock.start();
    dragElement(*panel, 2, 1);
    const double seconds = clock.nsecsElapsed() / 1e9;
    ticker.stop();
    std::cout << "[ measured ] the turn over took " << seconds * 1000 << " ms\n";

    EXPECT_EQ(panel->lastRotationAngles().size(), size_t(TurnFrames));
    EXPECT_FALSE(panel->isRotating());
    EXPECT_GE(seconds, TurnFrames * FrameSeconds);
    EXPECT_LT(seconds, 2.0);
    EXPECT_GE(ticksWhileTurning, 10);

    EXPECT_EQ(panel->lblRefSlug[0]->text(), QStringLiteral("1000H"));
    EXPECT_EQ(pixelsOffTheUprightTurnedOver(panel->Picture1[0]->surfaceImage(),
                                            panel->Picture1[1]->surfaceImage()),
              0);
}

TEST(ReflectedTurnTest, ASecondDropTakesOverAndClosingTheWindowEndsTheTurn)
{
    TempDataDir data;
    {
        auto panel = panelWithOpenCase();
        dragElement(*panel, 4, 0);
        // A tenth of the way through the first turn, the user drops another element.
        bool dropped = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, panel.get(), [&] {
            if (!dropped && panel->lastRotationAngles().size() >= 4) {
                dropped = true;
                dragElement(*panel, 4, 1);
            }
        });
        watch.start(1);
        dragElement(*panel, 0, 1);
        watch.stop();
        ASSERT_TRUE(dropped);
        // Only the second turn ran to its end; the first one stopped drawing.
        EXPECT_EQ(panel->lastRotationAngles().size(), size_t(TurnFrames));
        EXPECT_FALSE(panel->isRotating());
        EXPECT_EQ(panel->SocketElement[1], 4);
        EXPECT_EQ(panel->lblRefSlug[0]->text(), QStringLiteral("250H"));
        EXPECT_EQ(pixelsOffTheUprightTurnedOver(panel->Picture1[0]->surfaceImage(),
                                                panel->Picture1[1]->surfaceImage()),
                  0);
    }
    {
        auto panel = panelWithOpenCase();
        bool ended = false;
        panel->setEndProgram([&] { ended = true; });
        bool closed = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, panel.get(), [&] {
            if (!closed && panel->lastRotationAngles().size() >= 4) {
                closed = true;
                panel->windowHandle()->close();
            }
        });
        watch.start(1);
        dragElement(*panel, 0, 1);
        watch.stop();
        ASSERT_TRUE(closed);
        EXPECT_TRUE(ended);
        EXPECT_LT(panel->lastRotationAngles().size(), size_t(TurnFrames));
    }
}
