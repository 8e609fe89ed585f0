// The main window's controls: where each sits (twips, 15 to a pixel), its caption, tooltip,
// help topic and cursor, the tab order, and F1 on the focused control.

#include "app/MeterPanel.h"

#include "meter/PanelArt.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/Twips.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PanelFont.h"
#include "platform/ui/TwipsLayout.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"
#include "shell/Publisher.h"
#include "shell/ui/HelpViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>

using platform::navyHeading;
using platform::panelFont;
using platform::PanelGrey;
using platform::placeTwips;
using platform::twipsRect;

namespace {

// Name of the dynamic property that setHelpTopic writes and openContextHelp reads; a widget that
// never had it set returns an invalid QVariant, which tells openContextHelp to try the parent.
constexpr char HelpTopicProperty[] = "helpTopic";
// Added as the second line of every storage case picture's tooltip. describeControls splits each
// tooltip at the newline, so the first line becomes the accessible name and this text becomes the
// accessible description.
const QString CaseKeysTip =
    QStringLiteral("Enter or F: into the FWD socket, R: into the REF socket, arrows: next element");

// Colours arrive packed as BGR and are converted by colorFromBgr. With fill true the widget paints
// its own Window colour; with fill false the parent shows through.
void setColours(QWidget *w, unsigned background, unsigned text, bool fill)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::colorFromBgr(background));
    p.setColor(QPalette::WindowText, platform::colorFromBgr(text));
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

// The sunken shadow is set either way, but it only shows when border selects the Panel shape.
// Every frame built here starts out panel grey.
QFrame *plainFrame(QWidget *parent, const char *name, int l, int t, int w, int h, bool border)
{
    auto *frame = placeTwips(new QFrame(parent), name, l, t, w, h);
    frame->setFrameShape(border ? QFrame::Panel : QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Sunken);
    setColours(frame, PanelGrey, 0, true);
    return frame;
}

// A centred, filled label in the readout colours; bold only switches panelFont between its regular
// and bold forms.
QLabel *readout(QWidget *parent, const QString &name, int l, int t, int w, int h,
                const QString &tip, bool bold)
{
    auto *label = placeTwips(new QLabel(parent), name, l, t, w, h);
    label->setFont(panelFont(bold));
    label->setAlignment(Qt::AlignCenter);
    label->setToolTip(tip);
    setColours(label, platform::ReadoutBack, platform::ReadoutText, true);
    return label;
}

void setHelpTopic(QWidget *w, int topic)
{
    w->setProperty(HelpTopicProperty, topic);
}

} // namespace

// The build steps must run in this order: buildLayout creates every widget, and the later steps
// use those pointers. The fixed size of 9000 by 7650 twips is 600 by 510 pixels at 15 twips to a
// pixel.
MeterPanel::MeterPanel(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_endProgram([] { QCoreApplication::quit(); })
{
    setObjectName(QStringLiteral("MeterPanel"));
    setWindowTitle(QString::fromLatin1(Publisher::ProductName));
    setFont(panelFont());
    setColours(this, PanelGrey, 0, true);
    setFixedSize(twipsRect(0, 0, 9000, 7650).size());
    setWindowIcon(QIcon(QPixmap::fromImage(AppIconImage(32))));
    buildLayout();
    installMouseBehaviour();
    applyHandCursor();
    setTabOrder();
    describeControls();

    // WindowShortcut makes F1 fire whichever child of this window has the focus, so
    // openContextHelp can start from that child.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &MeterPanel::openContextHelp);
    // The Menu key and Shift+F10 both lead to the same keyboard menu handler.
    for (const QKeySequence &keys :
         {QKeySequence(Qt::Key_Menu), QKeySequence(Qt::SHIFT | Qt::Key_F10)}) {
        auto *menu = new QShortcut(keys, this);
        menu->setContext(Qt::WindowShortcut);
        connect(menu, &QShortcut::activated, this, &MeterPanel::openMenuFromKeyboard);
    }
}

void MeterPanel::buildLayout()
{
    // Containment order as on the drawings; the storage case sits behind the meter panel
    // until it slides out below it.
    buildStorageCase();
    buildMeterPanel();
    buildControls();
    buildCommands();
    // Lowering these two to the bottom of the sibling stack keeps the closed case behind the meter
    // panel frame. cmdCase_Click lowers them again after each close.
    Picture2->lower();
    VScroll1->lower();
}

void MeterPanel::buildMeterPanel()
{
    // The frame starts 240 twips above the window, and the faces sit 240 twips into it, so they
    // begin at the window's top edge.
    FrameMeterPanel = plainFrame(this, "FrameMeterPanel", 0, -240, 9015, 6255, false);
    for (int i = 0; i < 2; ++i) {
        // The right face starts at 4440, which is less than the face width of 4575, so the two
        // faces overlap by 135 twips. Their help topics are 9000 and 9001.
        Picture3[i] =
            placeTwips(new MeterFace(FrameMeterPanel), QStringLiteral("Picture3_%1").arg(i),
                       i == 0 ? 0 : 4440, 240, 4575, 4575);
        setHelpTopic(Picture3[i], 9000 + i);
    }
    buildSockets();
}

void MeterPanel::buildSockets()
{
    FrameSlugSockets =
        plainFrame(FrameMeterPanel, "FrameSlugSockets", -120, 4680, 9255, 1335, false);
    // Help topics interleave by side: the row i readouts get 9002 + 2i on the FWD side and 9003 +
    // 2i on the REF side. For example, row 2 gets 9006 and 9007.
    static const char *const slugTips[3] = {"Meter Element Model", "Meter Element Spectrum Range",
                                            "Meter Element Power Limit"};
    static const int slugTops[3] = {0, 285, 555};
    for (int i = 0; i < 3; ++i) {
        lblFwdSlug[i] = readout(FrameSlugSockets, QStringLiteral("lblFwdSlug_%1").arg(i), 120,
                                slugTops[i], 1335, 255, QString::fromLatin1(slugTips[i]), false);
        setHelpTopic(lblFwdSlug[i], 9002 + 2 * i);
        lblRefSlug[i] = readout(FrameSlugSockets, QStringLiteral("lblRefSlug_%1").arg(i), 7800,
                                slugTops[i], 1335, 255, QString::fromLatin1(slugTips[i]), false);
        setHelpTopic(lblRefSlug[i], 9003 + 2 * i);
    }
    lblFwdPower = readout(FrameSlugSockets, QStringLiteral("lblFwdPower"), 120, 840, 1335, 255,
                          QStringLiteral("Forward Power"), true);
    lblRefPower = readout(FrameSlugSockets, QStringLiteral("lblRefPower"), 7800, 840, 1335, 255,
                          QStringLiteral("Reflected Power"), true);

    HScrollFWDPower =
        placeTwips(new PowerSlider(FrameSlugSockets), "HScrollFWDPower", 120, 1080, 1335, 175);
    HScrollREFPower =
        placeTwips(new PowerSlider(FrameSlugSockets), "HScrollREFPower", 7800, 1080, 1335, 175);
    setHelpTopic(HScrollFWDPower, 9008);
    setHelpTopic(HScrollREFPower, 9009);
    // A maximum of 0 marks an empty socket: sliderGotFocus prompts for an element when it sees 0,
    // and AdjustSliderValues sets the real range once an element is inserted.
    for (QScrollBar *bar : {HScrollFWDPower, HScrollREFPower}) {
        bar->setRange(0, 0);
        // Change fires on arrows, track, keys and the release of the thumb; Scroll while
        // the thumb is dragged.
        bar->setTracking(false);
    }
    // Only _Change saves the position to the user settings. _Scroll, fired by sliderMoved during a
    // drag, just redraws from the slider position, because with tracking off the value lags behind
    // the thumb.
    connect(HScrollFWDPower, &QScrollBar::valueChanged, this, &MeterPanel::HScrollFWDPower_Change);
    connect(HScrollREFPower, &QScrollBar::valueChanged, this, &MeterPanel::HScrollREFPower_Change);
    connect(HScrollFWDPower, &QScrollBar::sliderMoved, this, &MeterPanel::HScrollFWDPower_Scroll);
    connect(HScrollREFPower, &QScrollBar::sliderMoved, this, &MeterPanel::HScrollREFPower_Scroll);

    // Each socket knows its side index, and the lambdas pass i on, so one handler per event serves
    // both sockets.
    for (int i = 0; i < 2; ++i) {
        Picture1[i] =
            placeTwips(new ElementSocket(i, FrameSlugSockets), QStringLiteral("Picture1_%1").arg(i),
                       i == 0 ? 1720 : 6140, 60, 1290, 1305);
        setHelpTopic(Picture1[i], 9010 + i);
        connect(Picture1[i], &ElementSocket::dropped, this, [this, i] { Picture1_OLEDragDrop(i); });
        connect(Picture1[i], &ElementSocket::doubleClicked, this,
                [this, i] { Picture1_DblClick(i); });
    }

    lblSWRValue = navyHeading(FrameSlugSockets, "lblSWRValue", "SWR Value", 4080, 180, 1095, 195);
    lblSWRValue->setFont(panelFont(true));
    lblSWRValue->setAlignment(Qt::AlignCenter);
    // The readout is first made with the standard bold font and then enlarged to 13.5 for the SWR
    // figure.
    lblVSWR = readout(FrameSlugSockets, QStringLiteral("lblVSWR"), 4080, 435, 1095, 375,
                      QStringLiteral("Displays SWR Reading"), true);
    lblVSWR->setFont(panelFont(true, 13.5));
    setHelpTopic(lblVSWR, 9012);
    // With autoDefault set, Enter presses the button while it has the focus, as with the command
    // buttons.
    cmdAddEntry = placeTwips(new QPushButton(QStringLiteral("&Add Entry"), FrameSlugSockets),
                             "cmdAddEntry", 4080, 960, 1095, 375);
    cmdAddEntry->setToolTip(QStringLiteral("Add SWR Reading to Graph Data"));
    cmdAddEntry->setAutoDefault(true);
    setHelpTopic(cmdAddEntry, 9013);
}

void MeterPanel::buildControls()
{
    // The controls frame covers the strip the storage case slides into, from top 6000.
    // cmdCase_Click hides it while the case is open and shows it again after the case closes.
    FrameControls = plainFrame(this, "FrameControls", 75, 6000, 7530, 1575, true);
    lblcboAntenna =
        navyHeading(FrameControls, "lblcboAntenna", "1. Choose Antenna", 240, 240, 2895, 255);
    cboAntenna = placeTwips(new ChoiceComboBox(FrameControls), "cboAntenna", 120, 480, 3135, 315);
    lblBand = navyHeading(FrameControls, "lblBand", "2. Choose Band", 3420, 240, 1935, 255);
    cboBand = placeTwips(new ChoiceComboBox(FrameControls), "cboBand", 3540, 480, 1935, 315);
    FillBandItems(cboBand);
    // An index of -1 leaves no band selected after filling, until the user picks one or Form_Load
    // restores a saved band.
    cboBand->setCurrentIndex(-1);
    lblFrequency =
        navyHeading(FrameControls, "lblFrequency", "3. Choose Frequency", 5805, 240, 1575, 255);
    lstFrequency = placeTwips(new QListWidget(FrameControls), "lstFrequency", 5760, 480, 1695, 960);
    platform::setNavyText(lstFrequency, {QPalette::Text, QPalette::ButtonText});
    for (QWidget *w : {static_cast<QWidget *>(cboAntenna), static_cast<QWidget *>(cboBand),
                       static_cast<QWidget *>(lstFrequency)})
        w->setFont(panelFont(true));
    setHelpTopic(cboAntenna, 9014);
    setHelpTopic(cboBand, 9015);
    setHelpTopic(lstFrequency, 9016);
}

void MeterPanel::buildCommands()
{
    // The commands frame sits beside the controls frame at the same top and height.
    FrameCommands = plainFrame(this, "FrameCommands", 7680, 6000, 1215, 1575, true);
    cmdCase = placeTwips(new QPushButton(QStringLiteral("&Open Case"), FrameCommands), "cmdCase",
                         135, 240, 975, 375);
    cmdCase->setToolTip(QStringLiteral("Click here to open the element storage case."));
    cmdSWRChart = placeTwips(new QPushButton(QStringLiteral("&View Graph"), FrameCommands),
                             "cmdSWRChart", 130, 680, 975, 375);
    cmdSWRChart->setToolTip(
        QStringLiteral("Click here to view SWR based on forward and reflected power levels."));
    cmdClose = placeTwips(new QPushButton(QStringLiteral("&Close"), FrameCommands), "cmdClose", 130,
                          1120, 975, 375);
    // Enter on a focused button presses it.
    for (QPushButton *button : {cmdCase, cmdSWRChart, cmdClose})
        button->setAutoDefault(true);
    // cmdCase shares topic 9017 with the storage case frame, so F1 on the button and F1 inside the
    // case open the same topic.
    setHelpTopic(cmdCase, 9017);
    setHelpTopic(cmdSWRChart, 9018);
    setHelpTopic(cmdClose, 9019);
    connect(cmdCase, &QPushButton::clicked, this, &MeterPanel::cmdCase_Click);
    connect(cmdSWRChart, &QPushButton::clicked, this, &MeterPanel::cmdSWRChart_Click);
    connect(cmdClose, &QPushButton::clicked, this, &MeterPanel::cmdClose_Click);
}

void MeterPanel::buildStorageCase()
{
    // The case starts at top 4230 twips, hidden behind the meter panel. cmdCase_Click later moves
    // it between 4350 and 6080.
    Picture2 = plainFrame(this, "Picture2", 405, 4230, 6975, 1515, true);
    Picture2->setToolTip(
        QStringLiteral("Drag and Drop an element into the sockets below each meter face."));
    setHelpTopic(Picture2, 9017);
    // If no background image is returned, the frame keeps the panel grey that plainFrame gave it.
    const QImage felt = StorageCaseBackground(Picture2->size());
    if (!felt.isNull()) {
        QPalette p = Picture2->palette();
        p.setBrush(QPalette::Window, QBrush(felt));
        Picture2->setPalette(p);
    }
    // Picture i goes in row i / 5 and column i % 5, with rows 1440 twips apart. For i = 7 that is
    // row 1, top 120 + 1440 = 1560 and left columnLefts[2] = 2805. Tops are kept in twips so that
    // VScroll1_Change can shift them whole rows at a time.
    static const int columnLefts[5] = {120, 1470, 2805, 4155, 5490};
    for (int i = 0; i < ElementCount; ++i) {
        m_imageTopTwips[i] = 120 + 1440 * (i / 5);
        auto *image =
            placeTwips(new StorageCaseImage(i, Picture2), QStringLiteral("Image1_%1").arg(i),
                       columnLefts[i % 5], m_imageTopTwips[i], 1275, 1230);
        image->setToolTip(ElementTooltip(i) + QStringLiteral("\n") + CaseKeysTip);
        connect(image, &StorageCaseImage::mouseMoved, this, &MeterPanel::Image1_MouseMove);
        connect(image, &StorageCaseImage::insertRequested, this, &MeterPanel::insertFromKeyboard);
        // The picture reports its own index and a step; focusCaseElement clamps the sum to the
        // catalogue and scrolls the row into view.
        connect(image, &StorageCaseImage::stepRequested, this,
                [this](int index, int step) { focusCaseElement(index + step); });
        Image1[i] = image;
    }
    // The value is the row in view, counting from 1, and one step moves one row. Tracking is off,
    // so VScroll1_Change runs only on a settled value.
    VScroll1 = placeTwips(new QScrollBar(Qt::Vertical, this), "VScroll1", 7380, 4200, 255, 1515);
    VScroll1->setRange(1, 12);
    VScroll1->setValue(1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    VScroll1->setTracking(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, &MeterPanel::VScroll1_Change);
}

void MeterPanel::setTabOrder()
{
    QWidget *const order[] = {cmdCase,      cmdSWRChart,     cmdClose,        cboAntenna, cboBand,
                              lstFrequency, HScrollFWDPower, HScrollREFPower, cmdAddEntry};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The open case's pictures come right after its button; Tab stops at one of them. (The
    // chain takes only widgets that accept the focus; updateCaseFocus sets what they take.)
    QWidget *previous = cmdCase;
    // Every picture is linked into the chain between cmdCase and cmdSWRChart. The updateCaseFocus
    // call that follows gives TabFocus only to the current tab stop, and only while the case is
    // open, so a closed case leaves Tab going straight to cmdSWRChart.
    for (StorageCaseImage *image : Image1) {
        image->setFocusPolicy(Qt::TabFocus);
        QWidget::setTabOrder(previous, image);
        previous = image;
    }
    QWidget::setTabOrder(previous, cmdSWRChart);
    updateCaseFocus();
    // The sockets and the case scrollbar never take the focus, so they stay out of the tab chain.
    for (QWidget *w : {static_cast<QWidget *>(Picture1[0]), static_cast<QWidget *>(Picture1[1]),
                       static_cast<QWidget *>(VScroll1)})
        w->setFocusPolicy(Qt::NoFocus);
}

void MeterPanel::applyHandCursor()
{
    const QCursor hand(QPixmap::fromImage(HandCursorImage()), HandCursorHotSpot().x(),
                       HandCursorHotSpot().y());
    // Only these interactive widgets get the hand cursor; the frames, labels and meter faces keep
    // the default cursor.
    QList<QWidget *> users = {cmdCase,         cmdSWRChart, cmdClose,     cmdAddEntry,
                              cboAntenna,      cboBand,     lstFrequency, HScrollFWDPower,
                              HScrollREFPower, Picture1[0], Picture1[1],  VScroll1};
    for (StorageCaseImage *image : Image1)
        users.append(image);
    for (QWidget *w : users)
        w->setCursor(hand);
}

void MeterPanel::openContextHelp()
{
    // The search walks from the focused widget up through its parents until one carries a topic.
    // For example, a focused case picture has no topic, so the search reaches Picture2 and opens
    // 9017. It stops at this window, and with no focus or no topic found it opens the contents.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant topic = w->property(HelpTopicProperty);
        if (topic.isValid()) {
            ShowHelpTopic(topic.toInt(), this);
            return;
        }
        if (w == this)
            break;
    }
    ShowHelpContents(this);
}
