// The wattmeter side of the main window: storage case, sockets, power sliders, needles and
// the SWR reading. The arithmetic lives in meter/ (PowerMath, Calibration); this file turns
// its answers into what the panel shows and saves.

#include "app/MeterPanel.h"

#include "meter/ElementArt.h"
#include "meter/PowerMath.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/Clock.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/ui/AccessibleReading.h"
#include "platform/ui/Colors.h"
#include "shell/UserSettings.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

namespace {

constexpr int CaseOpenTop = 6050; // the case counts as open from this Top on
constexpr int CaseSlideFirst = 4350;
constexpr int CaseSlideLast = 6080;
constexpr int CaseSlideStep = 30;
constexpr double FrameSeconds = 0.0062;
constexpr int CaseRowTwips = 1445;
constexpr int CaseRowLength = 5; // element pictures in a row of the case

// Keeps the hourglass up for the length of a slide, whatever way it ends.
struct BusyCursor
{
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
};

} // namespace

// ---------------------------------------------------------------------------------------
// Storage case

bool MeterPanel::isCaseOpen() const
{
    return m_caseTopTwips >= CaseOpenTop;
}

void MeterPanel::setCaseTop(int twips)
{
    m_caseTopTwips = twips;
    m_slideTops.push_back(twips);
    Picture2->move(Picture2->x(), platform::twipsToPixels(twips));
    VScroll1->move(VScroll1->x(), platform::twipsToPixels(twips + 5));
}

bool MeterPanel::waitFrame(const QPointer<MeterPanel> &alive)
{
    const double start = platform::monotonicSeconds();
    do {
        platform::processPendingEvents();
        if (!alive || m_unloading)
            return false;
    } while (platform::monotonicSeconds() - start < FrameSeconds);
    return true;
}

void MeterPanel::cmdCase_Click()
{
    // A slide already running (a double-click on a socket, say) is left to finish.
    if (m_sliding || m_unloading)
        return;
    const QPointer<MeterPanel> alive(this);
    BusyCursor busy;
    m_sliding = true;
    m_slideTops.clear();
    // Hiding the controls and disabling the button push the focus along the tab chain, on
    // to a power slider; that is the program's doing, and the focus comes back to the
    // button once the slide is over.
    QWidget *focus = QApplication::focusWidget();
    const bool focusHere = focus && (focus == cmdCase || FrameControls->isAncestorOf(focus) ||
                                     Picture2->isAncestorOf(focus));
    m_movingFocus = true;
    if (!isCaseOpen()) {
        cmdCase->setText(QStringLiteral("Cl&ose Case"));
        FrameControls->raise();
        FrameControls->hide();
        cmdCase->setToolTip(QStringLiteral("Click here to close the element storage case."));
        cmdCase->setEnabled(false);
        m_movingFocus = false;
        for (int t = CaseSlideFirst; t <= CaseSlideLast; t += CaseSlideStep) {
            platform::processPendingEvents();
            if (!alive || !waitFrame(alive))
                return;
            setCaseTop(t);
        }
        cmdCase->setEnabled(true);
    } else {
        cmdCase->setEnabled(false);
        m_movingFocus = false;
        // The pictures take no keys while the case closes over them.
        updateCaseFocus();
        cmdCase->setText(QStringLiteral("&Open Case"));
        cmdCase->setToolTip(QStringLiteral("Click here to open the element storage case."));
        for (int t = CaseSlideLast; t >= CaseSlideFirst; t -= CaseSlideStep) {
            if (!waitFrame(alive))
                return;
            setCaseTop(t);
        }
        cmdCase->setEnabled(true);
        FrameControls->lower();
        FrameControls->show();
        Picture2->lower();
        VScroll1->lower();
    }
    m_sliding = false;
    updateCaseFocus();
    if (focusHere)
        cmdCase->setFocus(Qt::OtherFocusReason);
}

void MeterPanel::VScroll1_Change()
{
    const int v = VScroll1->value();
    const int delta = v - LastCaseScroll;
    if (delta != 0) {
        for (int i = 0; i < ElementCount; ++i) {
            m_imageTopTwips[i] -= delta * CaseRowTwips;
            Image1[i]->move(Image1[i]->x(), platform::twipsToPixels(m_imageTopTwips[i]));
        }
    }
    LastCaseScroll = static_cast<int16_t>(v);
    // Scrolled by the mouse, the case's tab stop follows to the row now in view.
    const int column = m_caseTabStop % CaseRowLength;
    if (!Image1[m_caseTabStop]->hasFocus() && m_caseTabStop / CaseRowLength != v - 1) {
        m_caseTabStop = (v - 1) * CaseRowLength + column;
        updateCaseFocus();
    }
}

void MeterPanel::updateCaseFocus()
{
    const bool open = isCaseOpen() && !m_sliding;
    for (int i = 0; i < ElementCount; ++i) {
        // Never by a click: taking an element out with the mouse leaves the focus where it
        // was (on a slider, say, for the keys that follow).
        const Qt::FocusPolicy policy = open && i == m_caseTabStop ? Qt::TabFocus : Qt::NoFocus;
        Image1[i]->setFocusPolicy(policy);
    }
}

void MeterPanel::focusCaseElement(int index)
{
    if (!isCaseOpen() || m_sliding)
        return;
    index = std::clamp(index, 0, ElementCount - 1);
    m_caseTabStop = index;
    VScroll1->setValue(index / CaseRowLength + 1);
    updateCaseFocus();
    Image1[index]->setFocus(Qt::OtherFocusReason);
}

void MeterPanel::insertFromKeyboard(int index, int socket)
{
    if (!isCaseOpen() || m_sliding)
        return;
    // The drop handler reads the element from the last picture the mouse passed over; the
    // keys name it the same way, so both take one path.
    Image1_MouseMove(index);
    Picture1_OLEDragDrop(static_cast<int16_t>(socket));
}

void MeterPanel::Image1_MouseMove(int index)
{
    DraggedElement = static_cast<int16_t>(index);
}

// ---------------------------------------------------------------------------------------
// Sockets

void MeterPanel::setSocketPicture(int side, int element)
{
    StorageCaseImage *image = Image1[element];
    Picture1[side]->setPicture(image->picture(), [image](qreal) { return image->picture(); });
}

void MeterPanel::recordElement(int side, int element)
{
    const MeterElement &e = ElementArray[element];
    SocketScale[side] = e.ScaleNumber;
    SocketElement[side] = static_cast<int16_t>(element);
    std::array<QLabel *, 3> &labels = side == 0 ? lblFwdSlug : lblRefSlug;
    labels[0]->setText(e.ModelText);
    labels[1]->setText(e.RangeText);
    labels[2]->setText(e.PowerText);
    platform::accessibleReadingChanged(Picture1[side]);
}

void MeterPanel::Picture1_OLEDragDrop(int index)
{
    if (m_unloading)
        return;
    const int16_t d = DraggedElement;
    if (!IsValidElementIndex(d))
        return;
    const QPointer<MeterPanel> alive(this);
    setSocketPicture(index, d);
    if (index == 0 || index == 1) {
        recordElement(index, d);
        if (index == 0) {
            CurrentSettings.FWDSlug = d;
            SaveUserSetting(keyFWDSlug);
        } else {
            CurrentSettings.REFSlug = d;
            SaveUserSetting(keyREFSlug);
            RotateRefElement();
            if (!alive || m_unloading)
                return;
        }
    }
    AdjustSliderValues(static_cast<int16_t>(index));
}

void MeterPanel::RotateRefElement()
{
    const QPointer<MeterPanel> alive(this);
    // A newer turn (a second drop while this one runs) takes over; this one stops drawing.
    const unsigned generation = ++m_rotationGeneration;
    m_rotating = true;
    m_rotationAngles.clear();
    srcPBX = Picture1[1]->turnSource();
    Picture1[1]->clearSurface();
    for (int a = 0; a >= -180; a -= 5) {
        Picture1[1]->drawRotated(srcPBX, a, ElementKeyColour);
        m_rotationAngles.push_back(a);
        // Each frame stays up for its share of the turn, as the case's frames do, so the
        // turn takes about a quarter of a second and can be seen; the window works on.
        if (!waitFrame(alive))
            return;
        if (generation != m_rotationGeneration)
            return;
        Picture1[1]->update();
    }
    m_rotating = false;
}

void MeterPanel::Picture1_DblClick(int)
{
    cmdCase_Click();
}

bool MeterPanel::LoadElements(int16_t iIndex, int16_t iSource)
{
    if (iIndex != 0 && iIndex != 1)
        return true;
    if (!IsValidElementIndex(iSource))
        return true;
    recordElement(iIndex, iSource);
    if (iIndex == 1)
        RotateRefElement();
    return true;
}

void MeterPanel::sliderGotFocus(int side)
{
    QScrollBar *slider = side == 0 ? HScrollFWDPower : HScrollREFPower;
    if (slider->maximum() != 0)
        return;
    const QString text =
        side == 0
            ? QStringLiteral("Please insert a meter element into the Forward power meter socket.")
            : QStringLiteral(
                  "Please insert a meter element into the Reflected power meter socket.");
    const QPointer<MeterPanel> alive(this);
    const auto answer = platform::messageBox(text, QStringLiteral("Insert Meter Element"),
                                             platform::MessageButtons::OkCancel, this);
    if (!alive || m_unloading)
        return;
    if (answer == platform::MessageAnswer::Ok && !isCaseOpen())
        cmdCase_Click();
}

void MeterPanel::HScrollFWDPower_GotFocus()
{
    sliderGotFocus(0);
}

void MeterPanel::HScrollREFPower_GotFocus()
{
    sliderGotFocus(1);
}

// ---------------------------------------------------------------------------------------
// Power sliders and SWR

void MeterPanel::AdjustSliderValues(int16_t Slider)
{
    if (Slider != 0 && Slider != 1)
        return;
    const MeterElement &e = ElementArray[SocketElement[Slider]];
    const auto range = SliderRangeForRating(ElementRatingText(e));
    if (!range)
        return;
    QScrollBar *slider = Slider == 0 ? HScrollFWDPower : HScrollREFPower;
    // Position first: when it was not 0 this shows and saves 0 with the new element before
    // the new range takes effect.
    slider->setValue(0);
    slider->setMaximum(range->Maximum);
    slider->setSingleStep(range->SmallChange);
    slider->setPageStep(range->LargeChange);
}

void MeterPanel::displayPower(int side)
{
    QScrollBar *slider = side == 0 ? HScrollFWDPower : HScrollREFPower;
    // While the thumb is dragged the position runs ahead of the value.
    const int position = slider->sliderPosition();
    const MeterElement &e = ElementArray[SocketElement[side]];
    const PowerReading power = ComputePower(position, e.WattsPerStep, e.ScaleDivisor);
    SocketReading[side] = power.Reading;
    SocketWatts[side] = power.Watts;
    platform::accessibleReadingChanged(Picture3[side]);
    if (side == 0)
        lblFwdPower->setText(FwdPowerCaption(power.Watts));
    else
        lblRefPower->setText(RefPowerCaption(power.Watts));
    const int16_t needle = FindNeedlePosition(power.Reading, SocketScale[side], m_scaleValues);
    DrawNeedle(side, NeedleAngle(needle));
    DisplaySWR();
}

void MeterPanel::DisplayFWDPower()
{
    displayPower(0);
}

void MeterPanel::DisplayREFPower()
{
    displayPower(1);
}

void MeterPanel::DisplaySWR()
{
    platform::accessibleReadingChanged(lblVSWR);
    const SwrDisplay shown = SwrDisplayFor(CalculateSWR(SocketWatts[0], SocketWatts[1]));
    if (!shown.show) {
        // No reading: the text goes, the colour stays as it was.
        lblVSWR->setText(QString());
        return;
    }
    const QColor colour = platform::colorFromBgr(shown.colour);
    if (lblVSWR->palette().color(QPalette::WindowText) != colour) {
        QPalette p = lblVSWR->palette();
        p.setColor(QPalette::WindowText, colour);
        lblVSWR->setPalette(p);
    }
    lblVSWR->setText(shown.text);
}

void MeterPanel::sliderChanged(int side)
{
    if (m_unloading)
        return;
    displayPower(side);
    if (side == 0) {
        CurrentSettings.FWDPower = static_cast<int16_t>(HScrollFWDPower->value());
        SaveUserSetting(keyFWDPower);
    } else {
        CurrentSettings.REFPower = static_cast<int16_t>(HScrollREFPower->value());
        SaveUserSetting(keyREFPower);
    }
}

void MeterPanel::HScrollFWDPower_Change()
{
    sliderChanged(0);
}

void MeterPanel::HScrollREFPower_Change()
{
    sliderChanged(1);
}

void MeterPanel::HScrollFWDPower_Scroll()
{
    if (!m_unloading)
        displayPower(0);
}

void MeterPanel::HScrollREFPower_Scroll()
{
    if (!m_unloading)
        displayPower(1);
}

// ---------------------------------------------------------------------------------------
// Meter faces

void MeterPanel::DrawNeedle(int Face, double Angle)
{
    if (Face == 0 || Face == 1)
        Picture3[Face]->DrawNeedle(Angle);
}

void MeterPanel::InitializeNeedles()
{
    DrawNeedle(0, NeedleRestAngle);
    DrawNeedle(1, NeedleRestAngle);
}
