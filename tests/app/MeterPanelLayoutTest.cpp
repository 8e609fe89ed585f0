// Every control of the panel exists with its name, place, caption, tooltip and help topic.

#include "app/MeterPanel.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/AppPaths.h"
#include "records/ui/ChoiceComboBox.h"

#include "platform/Twips.h"
#include "tests/support/TestSupport.h"
#include <QPushButton>

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// One expected control: the panel must hold a widget of this object name, as a direct child of the
// named container, at this rectangle.
struct ControlRow
{
    const char *name;
    // Converted by platform::twipsRect before comparing with the widget's geometry, so each value
    // here is twips as drawn, not pixels.
    int left, top, width, height; // twips, relative to the container
    const char *container;
    // An empty string expects an empty caption and is still checked; only nullptr skips the check.
    const char *text;    // caption, or nullptr when the control has none to check
    const char *tooltip; // nullptr when none is fixed at design time
    // A nonzero topic must equal the widget's "helpTopic" property; a widget without that property
    // reads as 0 and fails the row.
    int helpTopic;       // 0 when none
};

// Parents come before their children, though the test looks each name up on its own and does not
// rely on this order.
const ControlRow Rows[] = {
    {"FrameMeterPanel", 0, -240, 9015, 6255, "MeterPanel", nullptr, nullptr, 0},
    {"Picture3_0", 0, 240, 4575, 4575, "FrameMeterPanel", nullptr, nullptr, 9000},
    {"Picture3_1", 4440, 240, 4575, 4575, "FrameMeterPanel", nullptr, nullptr, 9001},
    {"FrameSlugSockets", -120, 4680, 9255, 1335, "FrameMeterPanel", nullptr, nullptr, 0},
    {"lblFwdSlug_0", 120, 0, 1335, 255, "FrameSlugSockets", "", "Meter Element Model", 9002},
    {"lblFwdSlug_1", 120, 285, 1335, 255, "FrameSlugSockets", "", "Meter Element Spectrum Range",
     9004},
    {"lblFwdSlug_2", 120, 555, 1335, 255, "FrameSlugSockets", "", "Meter Element Power Limit",
     9006},
    {"lblFwdPower", 120, 840, 1335, 255, "FrameSlugSockets", "", "Forward Power", 0},
    {"HScrollFWDPower", 120, 1080, 1335, 175, "FrameSlugSockets", nullptr, nullptr, 9008},
    {"Picture1_0", 1720, 60, 1290, 1305, "FrameSlugSockets", nullptr, nullptr, 9010},
    {"lblSWRValue", 4080, 180, 1095, 195, "FrameSlugSockets", "SWR Value", nullptr, 0},
    {"lblVSWR", 4080, 435, 1095, 375, "FrameSlugSockets", "", "Displays SWR Reading", 9012},
    {"cmdAddEntry", 4080, 960, 1095, 375, "FrameSlugSockets", "&Add Entry",
     "Add SWR Reading to Graph Data", 9013},
    {"Picture1_1", 6140, 60, 1290, 1305, "FrameSlugSockets", nullptr, nullptr, 9011},
    {"lblRefSlug_0", 7800, 0, 1335, 255, "FrameSlugSockets", "", "Meter Element Model", 9003},
    {"lblRefSlug_1", 7800, 285, 1335, 255, "FrameSlugSockets", "", "Meter Element Spectrum Range",
     9005},
    {"lblRefSlug_2", 7800, 555, 1335, 255, "FrameSlugSockets", "", "Meter Element Power Limit",
     9007},
    {"lblRefPower", 7800, 840, 1335, 255, "FrameSlugSockets", "", "Reflected Power", 0},
    {"HScrollREFPower", 7800, 1080, 1335, 175, "FrameSlugSockets", nullptr, nullptr, 9009},
    {"FrameControls", 75, 6000, 7530, 1575, "MeterPanel", nullptr, nullptr, 0},
    {"lblcboAntenna", 240, 240, 2895, 255, "FrameControls", "1. Choose Antenna", nullptr, 0},
    {"cboAntenna", 120, 480, 3135, 315, "FrameControls", nullptr, nullptr, 9014},
    {"lblBand", 3420, 240, 1935, 255, "FrameControls", "2. Choose Band", nullptr, 0},
    {"cboBand", 3540, 480, 1935, 315, "FrameControls", nullptr, nullptr, 9015},
    {"lblFrequency", 5805, 240, 1575, 255, "FrameControls", "3. Choose Frequency", nullptr, 0},
    {"lstFrequency", 5760, 480, 1695, 960, "FrameControls", nullptr, nullptr, 9016},
    {"FrameCommands", 7680, 6000, 1215, 1575, "MeterPanel", nullptr, nullptr, 0},
    {"cmdCase", 135, 240, 975, 375, "FrameCommands", "&Open Case",
     "Click here to open the element storage case.", 9017},
    {"cmdSWRChart", 130, 680, 975, 375, "FrameCommands", "&View Graph",
     "Click here to view SWR based on forward and reflected power levels.", 9018},
    {"cmdClose", 130, 1120, 975, 375, "FrameCommands", "&Close", nullptr, 9019},
    {"Picture2", 405, 4230, 6975, 1515, "MeterPanel", nullptr,
     "Drag and Drop an element into the sockets below each meter face.", 0},
    {"VScroll1", 7380, 4200, 255, 1515, "MeterPanel", nullptr, nullptr, 0},
};

// Caption of a label or any button; every other widget gives an empty string, so a text check on
// such a widget passes only when the row expects "".
QString textOf(QWidget *w)
{
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text();
    if (auto *button = qobject_cast<QAbstractButton *>(w))
        return button->text();
    return QString();
}

} // namespace

TEST(MeterPanelLayoutTest, EveryControlSitsWhereTheDrawingPutsIt)
{
    // Declared before the panel, so it is destroyed after it and the panel's whole life runs
    // inside the temporary data folder.
    testing_support::TempDataDir data;
    MeterPanel panel;
    EXPECT_EQ(panel.windowTitle(), QStringLiteral("Ostrel"));
    EXPECT_EQ(panel.size(), QSize(600, 510));
    for (const ControlRow &row : Rows) {
        SCOPED_TRACE(row.name);
        // findChild searches the whole widget tree, so controls nested two frames deep are still
        // found by name alone.
        auto *w = panel.findChild<QWidget *>(QLatin1String(row.name));
        ASSERT_NE(w, nullptr);
        ASSERT_NE(w->parentWidget(), nullptr);
        // Only the direct parent is compared, so a control moved into a frame inside the expected
        // container fails here.
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.container));
        EXPECT_EQ(w->geometry(), platform::twipsRect(row.left, row.top, row.width, row.height));
        if (row.text) {
            EXPECT_EQ(textOf(w), QString::fromLatin1(row.text));
        }
        if (row.tooltip) {
            EXPECT_EQ(w->toolTip(), QString::fromLatin1(row.tooltip));
        }
        if (row.helpTopic) {
            EXPECT_EQ(w->property("helpTopic").toInt(), row.helpTopic);
        }
    }
}

TEST(MeterPanelLayoutTest, StorageCaseHoldsSixtyImagesInAGridWithTooltips)
{
    testing_support::TempDataDir data;
    MeterPanel panel;
    const int lefts[5] = {120, 1470, 2805, 4155, 5490};
    // Samples the first picture, the end of the first row, one in the middle and the last: 37 is
    // column 37 % 5 = 2 (left 2805) and row 37 / 5 = 7, so its top is 120 + 1440 * 7 = 10200
    // twips.
    for (int i : {0, 4, 37, 59}) {
        SCOPED_TRACE(i);
        auto *image = panel.findChild<QWidget *>(QStringLiteral("Image1_%1").arg(i));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->parentWidget()->objectName(), QStringLiteral("Picture2"));
        // Rows step 1440 twips, one inch, while columns take their lefts from the table because
        // their spacing is uneven.
        EXPECT_EQ(image->geometry(),
                  platform::twipsRect(lefts[i % 5], 120 + 1440 * (i / 5), 1275, 1230));
    }
    // The element first, then the keys that insert it.
    const QString keys = QStringLiteral(
        "Enter or F: into the FWD socket, R: into the REF socket, arrows: next element");
    // Each tooltip is the element's own description, a newline, then the same key help that every
    // picture shares.
    EXPECT_EQ(panel.Image1[0]->toolTip(), QStringLiteral("5000-H 2-30 MHz 5000W\n") + keys);
    EXPECT_EQ(panel.Image1[59]->toolTip(), QStringLiteral("5-E 400-1000 MHz 5W\n") + keys);
}
