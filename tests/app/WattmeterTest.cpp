// The wattmeter driven through the real panel offscreen: drops, the storage case, the
// sliders, the prompt of an empty socket, and animations interrupted by the user.

#include "app/MeterPanel.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/AppPaths.h"
#include "records/ui/ChoiceComboBox.h"
#include "tests/app/StartedPanel.h"

#include "meter/ui/ElementMime.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "shell/UserSettings.h"
#include "tests/support/TestSupport.h"
#include <QPushButton>

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using testing_support::MessageBoxAnswers;
using testing_support::TempDataDir;

namespace {

// What the toolkit delivers to a socket when an element picture is let go over it.
bool dropOn(QWidget *socket, const char *mimeType = ElementMimeType)
{
    QMimeData data;
    data.setData(QString::fromLatin1(mimeType), "x");
    const QPoint at = socket->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(socket, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(socket, &drop);
    return drop.isAccepted();
}

void dragElement(MeterPanel &panel, int element, int socket)
{
    panel.Image1_MouseMove(element);
    ASSERT_TRUE(dropOn(panel.Picture1[socket]));
}

QString userValue(const char *key)
{
    return ReadIniString(QStringLiteral("USER-SECTION"), QLatin1String(key), SettingsFileName());
}

} // namespace

TEST(Wattmeter, DropOnForwardSocketShowsTheElementAndSavesItBeforeRescaling)
{
    TempDataDir data;
    auto panel = startPanel();
    QString savedWhenRescaled;
    QObject::connect(panel->HScrollFWDPower, &QScrollBar::rangeChanged, panel.get(),
                     [&] { savedWhenRescaled = userValue("FWDSlug"); });
    dragElement(*panel, 37, 0);
    EXPECT_EQ(panel->lblFwdSlug[0]->text(), QStringLiteral("25C"));
    EXPECT_EQ(panel->lblFwdSlug[1]->text(), QStringLiteral("100-250 MHz"));
    EXPECT_EQ(panel->lblFwdSlug[2]->text(), QStringLiteral("25 Watts"));
    EXPECT_EQ(savedWhenRescaled, QStringLiteral("37"));
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 100);
    EXPECT_EQ(panel->SocketScale[0], 1);
    EXPECT_TRUE(panel->lastRotationAngles().empty()) << "the forward element is never turned";
    EXPECT_EQ(panel->Picture1[0]->surfaceImage().pixel(40, 40),
              panel->Image1[37]->picture().pixel(40, 40));
}

TEST(Wattmeter, DropOnReflectedSocketTurnsTheElementInThirtySevenFrames)
{
    TempDataDir data;
    auto panel = startPanel();
    dragElement(*panel, 9, 1);
    const auto &angles = panel->lastRotationAngles();
    ASSERT_EQ(angles.size(), 37u);
    EXPECT_EQ(angles.front(), 0);
    EXPECT_EQ(angles.back(), -180);
    EXPECT_EQ(userValue("REFSlug"), QStringLiteral("9"));
    EXPECT_EQ(panel->HScrollREFPower->maximum(), 50);
    EXPECT_FALSE(panel->isRotating());
    // Upside down: the band letter, printed in red below the arrow, now sits above it.
    const auto redAboveAndBelow = [](const QImage &image) {
        std::pair<int, int> counts{0, 0};
        const QPoint centre(43, 43);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QPoint d = QPoint(x, y) - centre;
                if (d.x() * d.x() + d.y() * d.y() > 28 * 28)
                    continue; // the coloured ring is the same all round
                const QColor c = image.pixelColor(x, y);
                if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                    (y < centre.y() ? counts.first : counts.second) += 1;
            }
        }
        return counts;
    };
    const auto upright = redAboveAndBelow(panel->Image1[9]->picture());
    const auto turned = redAboveAndBelow(panel->Picture1[1]->surfaceImage());
    EXPECT_GT(upright.second, 10 * std::max(1, upright.first));
    EXPECT_GT(turned.first, 10 * std::max(1, turned.second));
}

TEST(Wattmeter, DropsFromOtherProgramsAreRefused)
{
    TempDataDir data;
    auto panel = startPanel();
    panel->Image1_MouseMove(37);
    EXPECT_FALSE(dropOn(panel->Picture1[0], "text/plain"));
    EXPECT_EQ(panel->lblFwdSlug[0]->text(), QString());
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 0);
}

TEST(Wattmeter, SliderChangeShowsWattsNeedleAndSwrAndSavesAtOnce)
{
    TempDataDir data;
    auto panel = startPanel();
    dragElement(*panel, 35, 0); // 100C
    dragElement(*panel, 35, 1);
    panel->HScrollFWDPower->setValue(100);
    EXPECT_EQ(panel->lblFwdPower->text(), QStringLiteral("100 Watts-->"));
    EXPECT_EQ(userValue("FWDPower"), QStringLiteral("100"));
    EXPECT_EQ(panel->face(0)->needleAngle(), 48.0);
    EXPECT_EQ(panel->lblVSWR->text(), QString()); // no reflected power: no SWR
    const struct Case
    {
        int reflected;
        const char *text;
        QColor colour;
    } cases[] = {
        {10, "1.92", QColor(0, 255, 255)},
        {19, "2.55", QColor(255, 128, 0)},
        {25, "3.00", QColor(255, 0, 0)},
        {100, "", QColor(255, 0, 0)}, // equal powers: text goes, colour stays
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reflected);
        panel->HScrollREFPower->setValue(c.reflected);
        EXPECT_EQ(panel->lblVSWR->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(panel->lblVSWR->palette().color(QPalette::WindowText), c.colour);
    }
    EXPECT_EQ(userValue("REFPower"), QStringLiteral("100"));
}

TEST(Wattmeter, DraggingTheThumbUpdatesTheDisplayButSavesOnlyOnRelease)
{
    TempDataDir data;
    auto panel = startPanel();
    dragElement(*panel, 9, 0); // 5H: 0..50
    QScrollBar *slider = panel->HScrollFWDPower;
    const QByteArray before = data.read(QStringLiteral("EMULATOR.QVD"));
    slider->setSliderDown(true);
    slider->setSliderPosition(25);
    EXPECT_EQ(panel->lblFwdPower->text(), QStringLiteral("2.5 Watts-->"));
    EXPECT_EQ(data.read(QStringLiteral("EMULATOR.QVD")), before);
    slider->setSliderDown(false); // the release commits the value
    EXPECT_EQ(userValue("FWDPower"), QStringLiteral("25"));
}

TEST(Wattmeter, NewElementResetsTheSliderAndTheSavedPower)
{
    TempDataDir data;
    auto panel = startPanel();
    dragElement(*panel, 35, 0);
    dragElement(*panel, 35, 1);
    panel->HScrollFWDPower->setValue(100);
    panel->HScrollREFPower->setValue(10);
    dragElement(*panel, 59, 1); // 5E
    EXPECT_EQ(panel->HScrollREFPower->value(), 0);
    EXPECT_EQ(panel->lblRefPower->text(), QStringLiteral("<--0 Watts"));
    EXPECT_EQ(panel->lblVSWR->text(), QString());
    EXPECT_EQ(userValue("REFPower"), QStringLiteral("0"));
    EXPECT_EQ(panel->HScrollREFPower->maximum(), 50);
}

TEST(Wattmeter, StorageCaseSlidesOpenAndClosedInFiftyEightFrames)
{
    TempDataDir data;
    auto panel = startPanel();
    panel->cmdCase_Click();
    std::vector<int> opening = panel->lastSlideTops();
    ASSERT_EQ(opening.size(), 58u);
    EXPECT_EQ(opening.front(), 4350);
    EXPECT_EQ(opening[1], 4380);
    EXPECT_EQ(opening.back(), 6060);
    EXPECT_TRUE(panel->isCaseOpen());
    EXPECT_FALSE(panel->FrameControls->isVisible());
    EXPECT_EQ(panel->cmdCase->text(), QStringLiteral("Cl&ose Case"));
    EXPECT_TRUE(panel->cmdCase->isEnabled());

    panel->Picture1_DblClick(0); // a socket double-click toggles like the button
    const std::vector<int> &closing = panel->lastSlideTops();
    ASSERT_EQ(closing.size(), 58u);
    EXPECT_EQ(closing.front(), 6080);
    EXPECT_EQ(closing[1], 6050);
    EXPECT_EQ(closing.back(), 4370);
    EXPECT_FALSE(panel->isCaseOpen());
    EXPECT_TRUE(panel->FrameControls->isVisible());
    EXPECT_EQ(panel->cmdCase->text(), QStringLiteral("&Open Case"));
}

TEST(Wattmeter, ScrollingTheCaseMovesEveryImageByWholeRows)
{
    TempDataDir data;
    auto panel = startPanel();
    std::vector<int> tops;
    for (int i = 0; i < ElementCount; ++i)
        tops.push_back(panel->imageTopTwips(i));
    panel->VScroll1->setValue(4);
    for (int i : {0, 7, 59})
        EXPECT_EQ(panel->imageTopTwips(i), tops[i] - 4335) << i;
    panel->VScroll1->setValue(1);
    for (int i = 0; i < ElementCount; ++i)
        EXPECT_EQ(panel->imageTopTwips(i), tops[i]) << i;
    EXPECT_EQ(panel->LastCaseScroll, 1);
}

TEST(Wattmeter, EmptySocketSliderPromptsAndOpensTheCaseOnOk)
{
    TempDataDir data;
    auto panel = startPanel();
    {
        MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
        panel->HScrollREFPower_GotFocus();
        ASSERT_EQ(answers.requests().size(), 1u);
        EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Insert Meter Element"));
        EXPECT_EQ(
            answers.requests()[0].text,
            QStringLiteral("Please insert a meter element into the Reflected power meter socket."));
        EXPECT_EQ(answers.requests()[0].buttons, platform::MessageButtons::OkCancel);
        EXPECT_FALSE(panel->isCaseOpen());
    }
    {
        MessageBoxAnswers answers(platform::MessageAnswer::Ok);
        panel->HScrollFWDPower_GotFocus();
        EXPECT_TRUE(panel->isCaseOpen());
        panel->HScrollFWDPower_GotFocus(); // already open: OK does nothing more
        EXPECT_TRUE(panel->isCaseOpen());
        EXPECT_EQ(answers.requests().size(), 2u);
    }
    dragElement(*panel, 0, 0);
    MessageBoxAnswers none;
    panel->HScrollFWDPower_GotFocus();
    EXPECT_TRUE(none.requests().empty());
}

TEST(Wattmeter, InterruptedAnimationsLeaveASoundState)
{
    TempDataDir data;
    {
        // Closing the window in the middle of a slide.
        auto panel = startPanel();
        bool ended = false;
        panel->setEndProgram([&] { ended = true; });
        QTimer::singleShot(30, panel.get(), [&] { panel->close(); });
        panel->cmdCase_Click();
        EXPECT_TRUE(ended);
        EXPECT_LT(panel->lastSlideTops().size(), 58u);
    }
    {
        // A double-click on a socket during a slide is ignored; a second drop during the
        // turning takes over and the socket ends with the new element.
        auto panel = startPanel();
        int nestedSlides = 0;
        QTimer::singleShot(20, panel.get(), [&] {
            panel->Picture1_DblClick(1);
            nestedSlides = panel->isSliding() ? 1 : 0;
        });
        panel->cmdCase_Click();
        EXPECT_EQ(nestedSlides, 1);
        EXPECT_EQ(panel->lastSlideTops().size(), 58u);
        EXPECT_TRUE(panel->isCaseOpen());

        panel->Image1_MouseMove(9);
        QTimer::singleShot(0, panel.get(), [&] { dragElement(*panel, 59, 1); });
        ASSERT_TRUE(dropOn(panel->Picture1[1]));
        EXPECT_EQ(panel->lblRefSlug[0]->text(), QStringLiteral("5E"));
        EXPECT_EQ(panel->SocketElement[1], 59);
        EXPECT_EQ(userValue("REFSlug"), QStringLiteral("59"));
        EXPECT_FALSE(panel->isRotating());
    }
    {
        // Closing during the turning animation.
        auto panel = startPanel();
        QTimer::singleShot(0, panel.get(), [&] { panel->close(); });
        dragElement(*panel, 9, 1);
        EXPECT_LT(panel->lastRotationAngles().size(), 37u);
    }
}
