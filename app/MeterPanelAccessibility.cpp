// What a screen reader finds on the panel: a name and a description for every control, and
// the readings of the meter faces, the sockets and the SWR readout as values that follow
// the sliders (platform/ui/AccessibleReading). Buttons, readouts and element pictures speak
// their captions and tooltips; the controls without a caption of their own are named here.

#include "app/MeterPanel.h"

#include "meter/PowerMath.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/ui/AccessibleReading.h"
#include "records/ui/ChoiceComboBox.h"

#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>

namespace {

void describe(QWidget *w, const char *name, const char *description)
{
    w->setAccessibleName(QString::fromLatin1(name));
    w->setAccessibleDescription(QString::fromLatin1(description));
}

} // namespace

QString MeterPanel::socketReading(int side) const
{
    if (!Picture1[side]->hasElement())
        return QStringLiteral("empty");
    const MeterElement &e = ElementArray[SocketElement[side]];
    return e.ModelText + QStringLiteral(", ") + e.RangeText + QStringLiteral(", ") + e.PowerText;
}

void MeterPanel::describeControls()
{
    // The readings first: naming a control already asks for its accessible interface, and
    // the first one asked for is the one it keeps.
    for (int side = 0; side < 2; ++side) {
        platform::setAccessibleReading(
            Picture3[side], [this, side] { return SpokenPower(side == 0, SocketWatts[side]); });
        platform::setAccessibleReading(Picture1[side],
                                       [this, side] { return socketReading(side); });
    }
    platform::setAccessibleReading(
        lblVSWR, [this] { return SpokenSwr(CalculateSWR(SocketWatts[0], SocketWatts[1])); });
    describe(Picture3[0], "Forward power meter",
             "The left meter face: its needle shows the forward power.");
    describe(Picture3[1], "Reflected power meter",
             "The right meter face: its needle shows the reflected power.");
    describe(Picture1[0], "FWD socket",
             "The forward element. In the open storage case, focus an element and press Enter "
             "or F to insert it here.");
    describe(Picture1[1], "REF socket",
             "The reflected element. In the open storage case, focus an element and press R to "
             "insert it here.");
    describe(HScrollFWDPower, "Forward power",
             "Sets the forward power: arrow keys, Page Up, Page Down, Home and End.");
    describe(HScrollREFPower, "Reflected power",
             "Sets the reflected power: arrow keys, Page Up, Page Down, Home and End.");
    describe(lblVSWR, "SWR",
             "The standing wave ratio of the two powers and whether it is good, fair or poor.");
    cmdClose->setAccessibleDescription(QStringLiteral("Ends the program."));
    describe(cboAntenna, "Antenna", "The antenna the reading is recorded for.");
    describe(cboBand, "Band", "The band item the reading is recorded for.");
    describe(lstFrequency, "Frequency", "The frequency the reading is recorded for.");
    describe(Picture2, "Element storage case",
             "The elements: Tab to them, choose one with the arrow keys, press Enter or F for "
             "the FWD socket and R for the REF socket.");
    describe(VScroll1, "Storage case rows", "Scrolls the storage case a row at a time.");
    for (StorageCaseImage *image : Image1) {
        const QStringList tip = image->toolTip().split(u'\n');
        image->setAccessibleName(tip.value(0));
        image->setAccessibleDescription(tip.value(1));
    }
}
