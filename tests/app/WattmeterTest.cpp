// The wattmeter driven through the real panel offscreen, with a person's input delivered to
// the panel's window: drops, the storage case, the sliders by mouse and keys, the prompt of
// an empty socket, and animations interrupted by the user.

#include "app/MeterPanel.h"
#include "meter/ui/ElementMime.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "records/ui/ChoiceComboBox.h"
#include "shell/UserSettings.h"
#include "tests/app/PanelInput.h"
#include "tests/app/StartedPanel.h"
#include "tests/support/TestSupport.h"
#include "tests/support/WindowInput.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace testing_support;

// The rangeChanged hook reads FWDSlug from the file at the moment the slider is rescaled. This
// proves the element is saved before the range changes, not after.
TEST(WattmeterTest, DropOnForwardSocketShowsTheElementAndSavesItBeforeRescaling)
{
    TempDataDir data;
    auto panel = startActivePanel();
    QString savedWhenRescaled;
    QObject::connect(panel->HScrollFWDPower, &QScrollBar::rangeChanged, panel.get(),
                     [&] { savedWhenRescaled = userValue("FWDSlug"); });
    // Element 37 goes onto socket 0, the forward socket.
    ASSERT_TRUE(dragElement(*panel, 37, 0));
    EXPECT_EQ(panel->lblFwdSlug[0]->text(), QStringLiteral("25C"));
    EXPECT_EQ(panel->lblFwdSlug[1]->text(), QStringLiteral("100-250 MHz"));
    EXPECT_EQ(panel->lblFwdSlug[2]->text(), QStringLiteral("25 Watts"));
    EXPECT_EQ(savedWhenRescaled, QStringLiteral("37"));
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 100);
    EXPECT_EQ(panel->SocketScale[0], 1);
    EXPECT_TRUE(panel->lastRotationAngles().empty()) << "the forward element is never turned";
    // The same picture shows in the socket 3 pixels lower than in its case image: socket (40,43)
    // against case (40,40).
    EXPECT_EQ(panel->Picture1[0]->surfaceImage().pixel(40, 43),
              panel->Image1[37]->picture().pixel(40, 40));
}

TEST(WattmeterTest, DropOnReflectedSocketTurnsTheElementInThirtySevenFrames)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 9, 1));
    const auto &angles = panel->lastRotationAngles();
    // Only the two ends of the turn are checked: 37 angles running from 0 to -180.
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
    // std::max(1, ...) means that when the opposite side has no red at all, more than 10 red
    // pixels are still needed on the expected side.
    EXPECT_GT(upright.second, 10 * std::max(1, upright.first));
    EXPECT_GT(turned.first, 10 * std::max(1, turned.second));
}

// Element 7 is picked up, but the drop offers only text/plain. The socket must refuse it, and the
// label and slider range stay empty.
TEST(WattmeterTest, DropsFromOtherProgramsAreRefused)
{
    TempDataDir data;
    auto panel = startActivePanel();
    openCase(*panel);
    moveOver(panel->Image1[7]);
    EXPECT_FALSE(dropOver(panel->Picture1[0], QStringLiteral("text/plain")));
    EXPECT_EQ(panel->lblFwdSlug[0]->text(), QString());
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 0);
}

TEST(WattmeterTest, SliderChangeShowsWattsNeedleAndSwrAndSavesAtOnce)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 35, 0)); // 100C
    ASSERT_TRUE(dragElement(*panel, 35, 1));
    // The click on the thumb gives the slider focus, so the End key reaches it.
    clickOn(panel->HScrollFWDPower, thumbRect(panel->HScrollFWDPower).center());
    pressKey(panel.get(), Qt::Key_End);
    EXPECT_EQ(panel->HScrollFWDPower->value(), 100);
    EXPECT_EQ(panel->lblFwdPower->text(), QStringLiteral("100 Watts-->"));
    EXPECT_EQ(userValue("FWDPower"), QStringLiteral("100"));
    EXPECT_EQ(panel->face(0)->needleAngle(), 48.0);
    EXPECT_EQ(panel->lblVSWR->text(), QString()); // no reflected power: no SWR
    // Forward power is 100 W. For 10 W reflected, sqrt(10/100) = 0.316, and (1 + 0.316) / (1 -
    // 0.316) = 1.92. For 19 W the ratio is 2.55, and for 25 W it is (1 + 0.5) / (1 - 0.5) = 3.00.
    // Equal powers have no finite ratio.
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
        // keyTo steps the reflected slider by keys to the given value, so each case starts where
        // the previous one left off.
        keyTo(*panel, panel->HScrollREFPower, c.reflected);
        EXPECT_EQ(panel->lblVSWR->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(panel->lblVSWR->palette().color(QPalette::WindowText), c.colour);
    }
    EXPECT_EQ(userValue("REFPower"), QStringLiteral("100"));
}

// Keys as on the platform's horizontal scroll bars; the arrows at the ends step by one.
TEST(WattmeterTest, SliderKeysAndArrowsMoveThePowerTheWayTheyPoint)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 9, 0)); // 5H: 0..50
    PowerSlider *slider = panel->HScrollFWDPower;
    // Starting at 20 leaves room to move both ways. The cases run one after another, each key
    // acting on the value the previous key left. Page keys here also move by one.
    keyTo(*panel, slider, 20);
    const struct Case
    {
        const char *name;
        Qt::Key key;
        int expected;
    } cases[] = {
        {"Right", Qt::Key_Right, 21},
        {"Down", Qt::Key_Down, 22},
        {"PageDown", Qt::Key_PageDown, 23},
        {"Left", Qt::Key_Left, 22},
        {"Up", Qt::Key_Up, 21},
        {"PageUp", Qt::Key_PageUp, 20},
        {"End", Qt::Key_End, 50},
        {"Home", Qt::Key_Home, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pressKey(panel.get(), c.key);
        EXPECT_EQ(slider->value(), c.expected);
        EXPECT_EQ(userValue("FWDPower"), QString::number(c.expected));
    }
    // The end arrows are taken as square, so half the height is the middle of each one. From 0
    // (after Home), the right arrow gives 1 and the left arrow gives 0 again.
    const int arrow = slider->height() / 2;
    clickOn(slider, QPoint(slider->width() - arrow, arrow));
    EXPECT_EQ(userValue("FWDPower"), QStringLiteral("1"));
    clickOn(slider, QPoint(arrow, arrow));
    EXPECT_EQ(userValue("FWDPower"), QStringLiteral("0"));
}

TEST(WattmeterTest, RightClickOnASliderOpensNoMenu)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 9, 0));
    // PopupMenuWatch counts the menus opened while it exists. The right-click must open none and
    // must not move the value either.
    PopupMenuWatch menus;
    clickOn(panel->HScrollFWDPower, QPoint(-1, -1), Qt::RightButton);
    QApplication::processEvents();
    EXPECT_EQ(menus.opened(), 0);
    EXPECT_EQ(panel->HScrollFWDPower->value(), 0);
}

TEST(WattmeterTest, DraggingTheThumbUpdatesTheDisplayButSavesOnlyOnRelease)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 9, 0)); // 5H: 0..50
    PowerSlider *slider = panel->HScrollFWDPower;
    // Snapshot of the settings file, so the test can show it stays byte-for-byte unchanged until
    // release.
    const QByteArray before = data.read(QStringLiteral("EMULATOR.QVD"));
    const QPoint grip = thumbRect(slider).center();
    pressOn(slider, grip);
    for (int dx = 4; dx <= 24; dx += 4)
        moveOver(slider, grip + QPoint(dx, 0));
    const int position = slider->sliderPosition();
    ASSERT_GT(position, 0);
    // The 5H element shows tenths of a watt: a slider position of 20 reads "2 Watts-->".
    EXPECT_EQ(panel->lblFwdPower->text(),
              QString::number(position / 10.0) + QStringLiteral(" Watts-->"));
    EXPECT_EQ(data.read(QStringLiteral("EMULATOR.QVD")), before);
    releaseOn(slider, grip + QPoint(24, 0));
    EXPECT_EQ(userValue("FWDPower"), QString::number(position));
}

TEST(WattmeterTest, NewElementResetsTheSliderAndTheSavedPower)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 35, 0));
    ASSERT_TRUE(dragElement(*panel, 35, 1));
    keyTo(*panel, panel->HScrollFWDPower, 100);
    keyTo(*panel, panel->HScrollREFPower, 10);
    // Element 59 is the 5E. Putting a new element into the reflected socket resets the slider and
    // the saved power to 0 and clears the SWR, even though the slider held 10 before.
    ASSERT_TRUE(dragElement(*panel, 59, 1)); // 5E
    EXPECT_EQ(panel->HScrollREFPower->value(), 0);
    EXPECT_EQ(panel->lblRefPower->text(), QStringLiteral("<--0 Watts"));
    EXPECT_EQ(panel->lblVSWR->text(), QString());
    EXPECT_EQ(userValue("REFPower"), QStringLiteral("0"));
    EXPECT_EQ(panel->HScrollREFPower->maximum(), 50);
}

TEST(WattmeterTest, StorageCaseSlidesOpenAndClosedInFiftyEightFrames)
{
    TempDataDir data;
    // The lambda checks the 58 recorded case tops and the panel afterwards: the controls frame is
    // hidden exactly while the case is open, the caption carries the Alt+O mnemonic, and the
    // button is enabled again.
    auto panel = startActivePanel();
    // The case's tops in twips (first, second, last frame) and the panel once it is done.
    const auto expectSlide = [&panel](int first, int second, int last, bool open,
                                      const char *caption) {
        const std::vector<int> &tops = panel->lastSlideTops();
        ASSERT_EQ(tops.size(), 58u);
        EXPECT_EQ(tops.front(), first);
        EXPECT_EQ(tops[1], second);
        EXPECT_EQ(tops.back(), last);
        EXPECT_EQ(panel->isCaseOpen(), open);
        EXPECT_EQ(panel->FrameControls->isVisible(), !open);
        EXPECT_EQ(panel->cmdCase->text(), QString::fromLatin1(caption));
        EXPECT_TRUE(panel->cmdCase->isEnabled());
    };
    clickOn(panel->cmdCase);
    {
        SCOPED_TRACE("opening");
        expectSlide(4350, 4380, 6060, true, "Cl&ose Case");
    }
    doubleClickOn(panel->Picture1[0]); // a socket double-click toggles like the button
    SCOPED_TRACE("closing");
    expectSlide(6080, 6050, 4370, false, "&Open Case");
}

TEST(WattmeterTest, CaseScrollsByWholeRowsWithItsArrowsAndTheWheelAnywhereOverIt)
{
    TempDataDir data;
    auto panel = startActivePanel();
    // The unscrolled tops are recorded first, as the baseline for every later check.
    openCase(*panel);
    std::vector<int> tops;
    for (int i = 0; i < ElementCount; ++i)
        tops.push_back(panel->imageTopTwips(i));
    // A row is 1445 twips high. Scroll value r moves every picture up by (r - 1) rows, so row 4
    // means 3 rows.
    scrollCaseTo(*panel, 15); // row 4 at the top
    for (int i : {0, 7, 59})
        EXPECT_EQ(panel->imageTopTwips(i), tops[i] - 3 * 1445) << i;

    // One row per notch, over a picture, over the felt between them and over the bar.
    const struct Case
    {
        const char *over;
        QWidget *widget;
        int notches;
        int row;
    } cases[] = {
        {"picture, towards the user", panel->Image1[15], -1, 5},
        {"picture, away", panel->Image1[20], 2, 3},
        {"felt", panel->Picture2, -1, 4},
        {"scroll bar", panel->VScroll1, 1, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.over);
        // The felt is hit at (2,2) so that the wheel lands between pictures rather than on one.
        const QPoint at = c.widget == panel->Picture2 ? QPoint(2, 2) : QPoint(-1, -1);
        wheelOver(c.widget, c.notches, at);
        EXPECT_EQ(panel->VScroll1->value(), c.row);
        EXPECT_EQ(panel->imageTopTwips(0), tops[0] - (c.row - 1) * 1445);
    }
    scrollCaseTo(*panel, 0);
    for (int i = 0; i < ElementCount; ++i)
        EXPECT_EQ(panel->imageTopTwips(i), tops[i]) << i;
    // Scrolling back to the first element leaves the bar at its top value, 1.
    EXPECT_EQ(panel->LastCaseScroll, 1);
}

// Cancel on the prompt leaves the case shut, and Ok opens it. After the case is closed, each empty
// slider prompts again, which makes 2 prompts here. Once socket 0 holds an element, clicking its
// slider asks nothing.
TEST(WattmeterTest, EmptySocketSliderPromptsAndOpensTheCaseOnOk)
{
    TempDataDir data;
    auto panel = startActivePanel();
    {
        MessageBoxAnswers answers(platform::MessageAnswer::Cancel);
        clickOn(panel->HScrollREFPower);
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
        clickOn(panel->HScrollFWDPower);
        EXPECT_TRUE(panel->isCaseOpen());
        clickOn(panel->cmdCase); // the case closes; the next visit prompts again
        clickOn(panel->HScrollREFPower);
        EXPECT_TRUE(panel->isCaseOpen());
        EXPECT_EQ(answers.requests().size(), 2u);
    }
    ASSERT_TRUE(dragElement(*panel, 0, 0));
    MessageBoxAnswers none;
    clickOn(panel->HScrollFWDPower, thumbRect(panel->HScrollFWDPower).center());
    EXPECT_TRUE(none.requests().empty());
}

// Hiding the controls for the slide moves the focus on along the tab chain to the empty
// forward slider; that is no visit by the user and asks nothing.
TEST(WattmeterTest, OpeningTheCaseFromTheKeyboardPromptsForNothing)
{
    TempDataDir data;
    auto panel = startActivePanel();
    MessageBoxAnswers none;
    // The check runs twice: once starting with focus on the antenna box and once on the frequency
    // list.
    for (QWidget *start :
         {static_cast<QWidget *>(panel->cboAntenna), static_cast<QWidget *>(panel->lstFrequency)}) {
        SCOPED_TRACE(start->objectName().toStdString());
        clickOn(start);
        ASSERT_TRUE(start->hasFocus());
        // A mnemonic presses its button a moment later, as a click would be seen.
        pressKey(panel.get(), Qt::Key_O, Qt::AltModifier);
        // qWaitFor is needed because the mnemonic's press arrives a moment later. The wait also
        // covers the whole slide, which must finish with focus on the case button.
        EXPECT_TRUE(QTest::qWaitFor([&] { return panel->isCaseOpen() && !panel->isSliding(); }));
        EXPECT_TRUE(none.requests().empty());
        EXPECT_EQ(QApplication::focusWidget(), panel->cmdCase);
        pressKey(panel.get(), Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isCaseOpen() && !panel->isSliding(); }));
    }
}

TEST(WattmeterTest, InterruptedAnimationsLeaveASoundState)
{
    TempDataDir data;
    {
        // Closing the window from its title bar in the middle of a slide.
        auto panel = startActivePanel();
        bool ended = false;
        panel->setEndProgram([&] { ended = true; });
        // The 30 ms timer fires inside the slide started by the click below. The end handler must
        // run, and fewer than 58 tops are recorded.
        QTimer::singleShot(30, panel.get(), [&] { closeFromTitleBar(panel.get()); });
        clickOn(panel->cmdCase);
        EXPECT_TRUE(ended);
        EXPECT_LT(panel->lastSlideTops().size(), 58u);
    }
    {
        // A double-click on a socket during a slide is ignored; a second drop during the
        // turning takes over and the socket ends with the new element.
        auto panel = startActivePanel();
        int nestedSlides = 0;
        // The double-click lands 20 ms into the slide. If the panel is still sliding when the
        // double-click returns, it did not stop the slide, and the slide completes all 58 frames.
        QTimer::singleShot(20, panel.get(), [&] {
            doubleClickOn(panel->Picture1[1]);
            nestedSlides = panel->isSliding() ? 1 : 0;
        });
        clickOn(panel->cmdCase);
        EXPECT_EQ(nestedSlides, 1);
        EXPECT_EQ(panel->lastSlideTops().size(), 58u);
        EXPECT_TRUE(panel->isCaseOpen());

        bool secondDropped = false;
        // Scrolling to row 9 puts element 9 in reach, so moving over it picks it up.
        scrollCaseTo(*panel, 9);
        moveOver(panel->Image1[9]);
        // The queued timer starts a second drag of element 59 while the first drop is still
        // turning. The socket must end up holding 59, and that is what is saved.
        QTimer::singleShot(0, panel.get(), [&] { secondDropped = dragElement(*panel, 59, 1); });
        ASSERT_TRUE(dropOver(panel->Picture1[1], ElementType));
        EXPECT_TRUE(secondDropped);
        EXPECT_EQ(panel->lblRefSlug[0]->text(), QStringLiteral("5E"));
        EXPECT_EQ(panel->SocketElement[1], 59);
        EXPECT_EQ(userValue("REFSlug"), QStringLiteral("59"));
        EXPECT_FALSE(panel->isRotating());
    }
    {
        // Closing during the turning animation.
        auto panel = startActivePanel();
        openCase(*panel);
        // The close is queued for as soon as the drag runs the event loop, so the turn records
        // fewer than 37 angles.
        QTimer::singleShot(0, panel.get(), [&] { closeFromTitleBar(panel.get()); });
        dragElement(*panel, 9, 1);
        EXPECT_LT(panel->lastRotationAngles().size(), 37u);
    }
}
