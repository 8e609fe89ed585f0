// The panel without a mouse: element pictures in the open case take the focus and go into a
// socket by a key, through the same drop handler as a drag; every control shows its focus;
// the menu key and Shift+F10 open the popup menu at the focused control.

#include "app/MeterPanel.h"
#include "meter/ui/ElementSocket.h"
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
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

using namespace testing_support;

namespace {

// Opens the case with its mnemonic and tabs into it; returns the focused picture.
StorageCaseImage *tabIntoCase(MeterPanel &panel)
{
    pressKey(&panel, Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel.isCaseOpen() && !panel.isSliding(); }));
    EXPECT_EQ(QApplication::focusWidget(), panel.cmdCase);
    pressKey(&panel, Qt::Key_Tab);
    return qobject_cast<StorageCaseImage *>(QApplication::focusWidget());
}

// What a socket's insertion left behind, to compare a key's with a drag's.
struct Inserted
{
    QStringList labels;
    QString savedSlug;
    int maximum;
    size_t turnFrames;
    QImage socket;
};

Inserted insertedIn(MeterPanel &panel, int socket)
{
    const auto &labels = socket == 0 ? panel.lblFwdSlug : panel.lblRefSlug;
    return {{labels[0]->text(), labels[1]->text(), labels[2]->text()},
            userValue(socket == 0 ? "FWDSlug" : "REFSlug"),
            (socket == 0 ? panel.HScrollFWDPower : panel.HScrollREFPower)->maximum(),
            panel.lastRotationAngles().size(),
            panel.Picture1[socket]->surfaceImage()};
}

bool hasFocusFrame(QWidget *w)
{
    const QImage shot = w->grab().toImage();
    return shot.pixelColor(0, 0) == QColor(0, 0, 128) &&
           shot.pixelColor(shot.width() - 1, shot.height() / 2) == QColor(0, 0, 128);
}

} // namespace

TEST(KeyboardTest, KeysPutTheFocusedElementInASocketExactlyAsADragDoes)
{
    const struct Case
    {
        const char *name;
        std::vector<Qt::Key> moves; // from the first picture
        Qt::Key insert;
        int element;
        int socket;
    } cases[] = {
        {"Enter, forward", {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}, Qt::Key_Return, 7, 0},
        {"F, forward", {Qt::Key_End, Qt::Key_Up, Qt::Key_Left}, Qt::Key_F, 53, 0},
        {"R, reflected",
         {Qt::Key_Down, Qt::Key_Down, Qt::Key_Right, Qt::Key_Left, Qt::Key_Right},
         Qt::Key_R,
         11,
         1},
        {"at the ends", {Qt::Key_Left, Qt::Key_Up, Qt::Key_Home}, Qt::Key_R, 0, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Inserted byDrag;
        {
            TempDataDir data;
            auto panel = startActivePanel();
            ASSERT_TRUE(dragElement(*panel, c.element, c.socket));
            byDrag = insertedIn(*panel, c.socket);
        }
        TempDataDir data;
        auto panel = startActivePanel();
        ASSERT_EQ(tabIntoCase(*panel), panel->Image1[0]);
        for (Qt::Key key : c.moves)
            pressKey(panel.get(), key);
        ASSERT_EQ(QApplication::focusWidget(), panel->Image1[c.element]);
        // The case has scrolled to the focused picture's row.
        EXPECT_EQ(panel->VScroll1->value(), c.element / 5 + 1);
        EXPECT_TRUE(
            panel->Picture2->rect().contains(panel->Image1[c.element]->geometry().center()));
        pressKey(panel.get(), c.insert);
        const Inserted byKey = insertedIn(*panel, c.socket);
        EXPECT_EQ(byKey.labels, byDrag.labels);
        EXPECT_EQ(byKey.savedSlug, QString::number(c.element));
        EXPECT_EQ(byKey.maximum, byDrag.maximum);
        EXPECT_EQ(byKey.turnFrames, c.socket == 1 ? 37u : 0u);
        EXPECT_EQ(byKey.socket, byDrag.socket);
        // The other socket is left alone.
        EXPECT_EQ((c.socket == 0 ? panel->lblRefSlug : panel->lblFwdSlug)[0]->text(), QString());
    }
}

TEST(KeyboardTest, TabPassesTheOpenCaseInOneStopAndTheClosedCaseNotAtAll)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_EQ(QApplication::focusWidget(), panel->cmdCase);
    pressKey(panel.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdSWRChart) << "the closed case is skipped";
    pressKey(panel.get(), Qt::Key_Tab, Qt::ShiftModifier);

    ASSERT_EQ(tabIntoCase(*panel), panel->Image1[0]);
    pressKey(panel.get(), Qt::Key_Down);
    pressKey(panel.get(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdSWRChart);
    pressKey(panel.get(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), panel->Image1[5]) << "the case keeps its place";

    // Scrolled by the mouse, Tab comes to the row in view.
    pressKey(panel.get(), Qt::Key_Tab);
    wheelOver(panel->Picture2, -3, QPoint(2, 2));
    ASSERT_EQ(panel->VScroll1->value(), 5);
    pressKey(panel.get(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), panel->Image1[20]);

    // Closing the case from a picture leaves the focus on the case's button.
    pressKey(panel.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isCaseOpen() && !panel->isSliding(); }));
    EXPECT_EQ(QApplication::focusWidget(), panel->cmdCase);
    pressKey(panel.get(), Qt::Key_F);
    EXPECT_EQ(panel->lblFwdSlug[0]->text(), QString());
}

TEST(KeyboardTest, SlidersAndElementPicturesShowTheFocus)
{
    TempDataDir data;
    auto panel = startActivePanel();
    StorageCaseImage *picture = tabIntoCase(*panel);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(hasFocusFrame(picture));
    pressKey(panel.get(), Qt::Key_Return); // into the forward socket: no prompt on the slider
    pressKey(panel.get(), Qt::Key_Right);
    EXPECT_FALSE(hasFocusFrame(picture));
    EXPECT_TRUE(hasFocusFrame(panel->Image1[1]));

    pressKey(panel.get(), Qt::Key_O, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !panel->isCaseOpen() && !panel->isSliding(); }));
    EXPECT_FALSE(hasFocusFrame(panel->HScrollFWDPower));
    ASSERT_TRUE(tabTo(panel->HScrollFWDPower));
    EXPECT_TRUE(hasFocusFrame(panel->HScrollFWDPower));
    pressKey(panel.get(), Qt::Key_Right);
    EXPECT_TRUE(hasFocusFrame(panel->HScrollFWDPower));
    EXPECT_FALSE(hasFocusFrame(panel->HScrollREFPower));
}

TEST(KeyboardTest, MenuKeyAndShiftF10OpenThePopupMenuAtTheFocusedControl)
{
    TempDataDir data;
    auto panel = startActivePanel();
    const struct Case
    {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget *focus;
    } cases[] = {
        {"menu key on Open Case", Qt::Key_Menu, Qt::NoModifier, panel->cmdCase},
        {"Shift+F10 on View Graph", Qt::Key_F10, Qt::ShiftModifier, panel->cmdSWRChart},
        {"menu key in the band box", Qt::Key_Menu, Qt::NoModifier, panel->cboBand},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tabTo(c.focus));
        QCursor::setPos(QPoint(0, 0)); // far from the control: the menu goes to the focus
        const QPoint anchor = c.focus->mapToGlobal(c.focus->rect().center());
        QPoint menuAt;
        QStringList items;
        EXPECT_TRUE(keyPopupMenu(panel.get(), c.key, c.modifiers, [&](QMenu *menu) {
            menuAt = menu->geometry().topLeft();
            for (const QAction *a : menu->actions())
                if (!a->isSeparator())
                    items << a->text();
            pressKey(menu, Qt::Key_Escape);
        }));
        EXPECT_EQ(menuAt, anchor);
        EXPECT_TRUE(items.contains(QStringLiteral("Close"))) << items.join(u',').toStdString();
    }
}

// An element taken out with the mouse leaves the focus where it was, so the keys that follow
// (End on the slider the person was setting) still reach it.
TEST(KeyboardTest, AClickOnAnElementPictureLeavesTheFocusWhereItWas)
{
    TempDataDir data;
    auto panel = startActivePanel();
    ASSERT_TRUE(dragElement(*panel, 1, 1));
    clickOn(panel->HScrollREFPower, thumbRect(panel->HScrollREFPower).center());
    ASSERT_TRUE(panel->HScrollREFPower->hasFocus());
    clickOn(panel->Image1[3]);
    EXPECT_TRUE(panel->HScrollREFPower->hasFocus());
    ASSERT_TRUE(dropOver(panel->Picture1[1], ElementType));
    pressKey(panel.get(), Qt::Key_End);
    EXPECT_EQ(panel->HScrollREFPower->value(), panel->HScrollREFPower->maximum());
    EXPECT_GT(panel->HScrollREFPower->maximum(), 0);
}
