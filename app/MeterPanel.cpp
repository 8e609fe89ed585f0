/*
 * Builds the main meter window and drives its start-up, its shutdown and its window-wide mouse
 * handling. The constructor lays out the controls in twips through the build methods and gives
 * most of them a numeric help topic, stored as a widget property. It also sets the tab order and
 * the hand cursor, and binds the help key to openContextHelp. Form_Load must run after
 * setRecordWindows, because it calls the graph window and the records handler without checking
 * them, and it restores the last sockets from settings. Presses on panel surfaces reach
 * handleSurfaceMouse through eventFilter and the mouse overrides, which drag the window, toggle
 * minimize or open the popup menu.
 */
#include "app/MeterPanel.h"

#include "meter/ElementArt.h"
#include "meter/PanelArt.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/AppPaths.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"
#include "platform/ui/Colors.h"
#include "platform/ui/PanelControls.h"
#include "platform/ui/PanelFont.h"
#include "platform/ui/TwipsLayout.h"
#include "records/ui/ChoiceComboBox.h"
#include "records/ui/SwrRecords.h"
#include "records/ui/VSWRChart.h"
#include "shell/Publisher.h"
#include "shell/UserSettings.h"
#include "shell/ui/HelpViewer.h"
#include "shell/ui/PopupMenus.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <QWindow>

using platform::navyHeading;
using platform::panelFont;
using platform::PanelGrey;
using platform::placeTwips;
using platform::twipsRect;

namespace {

// The name of the dynamic property that setHelpTopic writes and openContextHelp reads; both must
// use this same string.
constexpr char HelpTopicProperty[] = "helpTopic";

// Colours arrive packed as BGR integers. fill decides whether the widget paints its own Window
// colour instead of showing its parent through.
void setColours(QWidget *w, unsigned background, unsigned text, bool fill)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, platform::colorFromBgr(background));
    p.setColor(QPalette::WindowText, platform::colorFromBgr(text));
    w->setPalette(p);
    w->setAutoFillBackground(fill);
}

// Every frame gets a sunken shadow, but the shadow only shows when border selects the Panel shape.
QFrame *plainFrame(QWidget *parent, const char *name, int l, int t, int w, int h, bool border)
{
    auto *frame = placeTwips(new QFrame(parent), name, l, t, w, h);
    frame->setFrameShape(border ? QFrame::Panel : QFrame::NoFrame);
    frame->setFrameShadow(QFrame::Sunken);
    setColours(frame, PanelGrey, 0, true);
    return frame;
}

// Builds a centred label in the readout colours; bold picks the bold panel font.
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

// The hints request only a title, a system menu and a close button, so no minimize or maximize
// button is asked for. Until setEndProgram replaces it, ending the program quits the Qt event
// loop.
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
    // The order matters: the mouse setup, the cursor and the tab order all reach widgets that
    // buildLayout creates.
    buildLayout();
    installMouseBehaviour();
    applyHandCursor();
    setTabOrder();

    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    // With a window context, the help key works wherever the focus sits inside this window.
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, &MeterPanel::openContextHelp);
}

MeterPanel::~MeterPanel()
{
    // Form_Load and restoreSocket check this flag and stop early once it is set.
    m_unloading = true;
    if (m_graph)
        m_graph->Form_Unload();
    // Resetting here destroys the graph before the records handler. As a later-declared member,
    // the records handler would otherwise be destroyed first.
    m_graph.reset();
}

// Takes ownership of both objects. Form_Load dereferences them without a null check, so this must
// be called before it.
void MeterPanel::setRecordWindows(std::unique_ptr<VSWRChart> graph,
                                  std::unique_ptr<SwrRecords> records)
{
    m_graph = std::move(graph);
    m_records = std::move(records);
}

void MeterPanel::setEndProgram(std::function<void()> endProgram)
{
    m_endProgram = std::move(endProgram);
}

void MeterPanel::buildLayout()
{
    // Containment order as on the drawings; the storage case sits behind the meter panel
    // until it slides out below it.
    buildStorageCase();
    buildMeterPanel();
    buildControls();
    buildCommands();
    // The stacking is fixed here, after every sibling exists. Lowering the case and then its
    // scroll bar leaves the scroll bar at the very bottom, with the case just above it.
    Picture2->lower();
    VScroll1->lower();
}

void MeterPanel::buildMeterPanel()
{
    // With its top at -240, the frame's first 240 twips lie above the window. The faces start 240
    // twips inside it, so they sit flush with the window's top edge.
    FrameMeterPanel = plainFrame(this, "FrameMeterPanel", 0, -240, 9015, 6255, false);
    for (int i = 0; i < 2; ++i) {
        Picture3[i] =
            placeTwips(new MeterFace(FrameMeterPanel), QStringLiteral("Picture3_%1").arg(i),
                       i == 0 ? 0 : 4440, 240, 4575, 4575);
        // The left face gets help topic 9000 and the right face 9001.
        setHelpTopic(Picture3[i], 9000 + i);
    }
    buildSockets();
}

void MeterPanel::buildSockets()
{
    FrameSlugSockets =
        plainFrame(FrameMeterPanel, "FrameSlugSockets", -120, 4680, 9255, 1335, false);
    // These are the three readout rows of each socket (model, spectrum range and power limit) at
    // tops of 0, 285 and 555 twips.
    static const char *const slugTips[3] = {"Meter Element Model", "Meter Element Spectrum Range",
                                            "Meter Element Power Limit"};
    static const int slugTops[3] = {0, 285, 555};
    for (int i = 0; i < 3; ++i) {
        lblFwdSlug[i] = readout(FrameSlugSockets, QStringLiteral("lblFwdSlug_%1").arg(i), 120,
                                slugTops[i], 1335, 255, QString::fromLatin1(slugTips[i]), false);
        // Forward and reflected topics interleave: row 0 gets 9002 and 9003, row 1 gets 9004 and
        // 9005, and row 2 gets 9006 and 9007.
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
    for (QScrollBar *bar : {HScrollFWDPower, HScrollREFPower}) {
        // The range starts empty at 0 to 0, so the slider has no positions to move to yet.
        bar->setRange(0, 0);
        // Change fires on arrows, track, keys and the release of the thumb; Scroll while
        // the thumb is dragged.
        bar->setTracking(false);
    }
    connect(HScrollFWDPower, &QScrollBar::valueChanged, this, &MeterPanel::HScrollFWDPower_Change);
    connect(HScrollREFPower, &QScrollBar::valueChanged, this, &MeterPanel::HScrollREFPower_Change);
    connect(HScrollFWDPower, &QScrollBar::sliderMoved, this, &MeterPanel::HScrollFWDPower_Scroll);
    connect(HScrollREFPower, &QScrollBar::sliderMoved, this, &MeterPanel::HScrollREFPower_Scroll);

    for (int i = 0; i < 2; ++i) {
        Picture1[i] =
            placeTwips(new ElementSocket(i, FrameSlugSockets), QStringLiteral("Picture1_%1").arg(i),
                       i == 0 ? 1720 : 6140, 60, 1290, 1305);
        setHelpTopic(Picture1[i], 9010 + i);
        // i is captured by value, so each socket calls its handler with its own side: 0 for
        // forward, 1 for reflected.
        connect(Picture1[i], &ElementSocket::dropped, this, [this, i] { Picture1_OLEDragDrop(i); });
        connect(Picture1[i], &ElementSocket::doubleClicked, this,
                [this, i] { Picture1_DblClick(i); });
    }

    lblSWRValue = navyHeading(FrameSlugSockets, "lblSWRValue", "SWR Value", 4080, 180, 1095, 195);
    lblSWRValue->setFont(panelFont(true));
    lblSWRValue->setAlignment(Qt::AlignCenter);
    lblVSWR = readout(FrameSlugSockets, QStringLiteral("lblVSWR"), 4080, 435, 1095, 375,
                      QStringLiteral("Displays SWR Reading"), true);
    // Replaces the font that readout set with a larger bold size for the SWR figure.
    lblVSWR->setFont(panelFont(true, 13.5));
    setHelpTopic(lblVSWR, 9012);
    cmdAddEntry = placeTwips(new QPushButton(QStringLiteral("&Add Entry"), FrameSlugSockets),
                             "cmdAddEntry", 4080, 960, 1095, 375);
    cmdAddEntry->setToolTip(QStringLiteral("Add SWR Reading to Graph Data"));
    cmdAddEntry->setAutoDefault(true);
    setHelpTopic(cmdAddEntry, 9013);
}

void MeterPanel::buildControls()
{
    FrameControls = plainFrame(this, "FrameControls", 75, 6000, 7530, 1575, true);
    lblcboAntenna =
        navyHeading(FrameControls, "lblcboAntenna", "1. Choose Antenna", 240, 240, 2895, 255);
    cboAntenna = placeTwips(new ChoiceComboBox(FrameControls), "cboAntenna", 120, 480, 3135, 315);
    lblBand = navyHeading(FrameControls, "lblBand", "2. Choose Band", 3420, 240, 1935, 255);
    cboBand = placeTwips(new ChoiceComboBox(FrameControls), "cboBand", 3540, 480, 1935, 315);
    // After the box is filled, index -1 leaves no band chosen until the user or the restored
    // settings pick one.
    FillBandItems(cboBand);
    cboBand->setCurrentIndex(-1);
    lblFrequency =
        navyHeading(FrameControls, "lblFrequency", "3. Choose Frequency", 5805, 240, 1575, 255);
    lstFrequency = placeTwips(new QListWidget(FrameControls), "lstFrequency", 5760, 480, 1695, 960);
    platform::setNavyText(lstFrequency, {QPalette::Text, QPalette::ButtonText});
    // The casts give the initializer list a single element type, QWidget pointer.
    for (QWidget *w : {static_cast<QWidget *>(cboAntenna), static_cast<QWidget *>(cboBand),
                       static_cast<QWidget *>(lstFrequency)})
        w->setFont(panelFont(true));
    setHelpTopic(cboAntenna, 9014);
    setHelpTopic(cboBand, 9015);
    setHelpTopic(lstFrequency, 9016);
}

void MeterPanel::buildCommands()
{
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
    setHelpTopic(cmdCase, 9017);
    setHelpTopic(cmdSWRChart, 9018);
    setHelpTopic(cmdClose, 9019);
    connect(cmdCase, &QPushButton::clicked, this, &MeterPanel::cmdCase_Click);
    connect(cmdSWRChart, &QPushButton::clicked, this, &MeterPanel::cmdSWRChart_Click);
    connect(cmdClose, &QPushButton::clicked, this, &MeterPanel::cmdClose_Click);
}

void MeterPanel::buildStorageCase()
{
    Picture2 = plainFrame(this, "Picture2", 405, 4230, 6975, 1515, true);
    Picture2->setToolTip(
        QStringLiteral("Drag and Drop an element into the sockets below each meter face."));
    // If no background image comes back, the frame keeps the plain grey that plainFrame gave it.
    const QImage felt = StorageCaseBackground(Picture2->size());
    if (!felt.isNull()) {
        QPalette p = Picture2->palette();
        p.setBrush(QPalette::Window, QBrush(felt));
        Picture2->setPalette(p);
    }
    // The elements lie five to a row. Element i sits in column i % 5 and row i / 5, and each row
    // is 1440 twips below the last. For example, element 7 is at left 2805 and top 1560.
    static const int columnLefts[5] = {120, 1470, 2805, 4155, 5490};
    for (int i = 0; i < ElementCount; ++i) {
        m_imageTopTwips[i] = 120 + 1440 * (i / 5);
        auto *image =
            placeTwips(new StorageCaseImage(i, Picture2), QStringLiteral("Image1_%1").arg(i),
                       columnLefts[i % 5], m_imageTopTwips[i], 1275, 1230);
        image->setToolTip(ElementTooltip(i));
        connect(image, &StorageCaseImage::mouseMoved, this, &MeterPanel::Image1_MouseMove);
        Image1[i] = image;
    }
    VScroll1 = placeTwips(new QScrollBar(Qt::Vertical, this), "VScroll1", 7380, 4200, 255, 1515);
    // The scroll bar has twelve positions, 1 to 12, moving one per step or page. At the end,
    // Form_Load sets LastCaseScroll to 1 to match the starting value.
    VScroll1->setRange(1, 12);
    VScroll1->setValue(1);
    VScroll1->setSingleStep(1);
    VScroll1->setPageStep(1);
    // Without tracking, VScroll1_Change runs once when a drag ends, not for every position passed
    // on the way.
    VScroll1->setTracking(false);
    connect(VScroll1, &QScrollBar::valueChanged, this, &MeterPanel::VScroll1_Change);
}

void MeterPanel::setTabOrder()
{
    // Tab visits the commands first, then the record choices, then the two sliders, and Add Entry
    // last.
    QWidget *const order[] = {cmdCase,      cmdSWRChart,     cmdClose,        cboAntenna, cboBand,
                              lstFrequency, HScrollFWDPower, HScrollREFPower, cmdAddEntry};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        QWidget::setTabOrder(order[i], order[i + 1]);
    // The sockets and the case scroll bar take no focus, so Tab never stops on them.
    for (QWidget *w : {static_cast<QWidget *>(Picture1[0]), static_cast<QWidget *>(Picture1[1]),
                       static_cast<QWidget *>(VScroll1)})
        w->setFocusPolicy(Qt::NoFocus);
}

void MeterPanel::applyHandCursor()
{
    // One cursor, built from the shared hand image and its hot spot, is set on every listed
    // control and on each case picture.
    const QCursor hand(QPixmap::fromImage(HandCursorImage()), HandCursorHotSpot().x(),
                       HandCursorHotSpot().y());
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
    // Walks from the focused widget up through its parents, so a widget without a topic uses its
    // nearest ancestor that has one. With no focus, or no topic found, the help contents open
    // instead.
    for (QWidget *w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        const QVariant topic = w->property(HelpTopicProperty);
        if (topic.isValid()) {
            ShowHelpTopic(topic.toInt(), this);
            return;
        }
        // Stopping at the panel keeps the search from climbing into any parent window.
        if (w == this)
            break;
    }
    ShowHelpContents(this);
}

// ---------------------------------------------------------------------------------------
// Start-up and end

void MeterPanel::Form_Load()
{
    // A second call only brings the window forward; the start-up steps run once.
    if (m_loaded) {
        show();
        raise();
        return;
    }
    m_loaded = true;
    m_scaleValues = ScaleValues();

    // 1-2: the calibration table lives with the faces; show the window at once so that
    // any message below appears over it.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The window is centred on the primary screen's available area before it is shown.
    show();
    cmdCase->setFocus(Qt::OtherFocusReason);

    // The graph window is loaded (hidden) with its first use: the antenna boxes below.
    m_graph->Form_Load();

    // 3
    const QPointer<MeterPanel> alive(this);
    // alive becomes null if the window is deleted during the calls below, and m_unloading is set
    // if it is unloaded. The checks after each step stop the start-up in either case.
    if (!m_records->LoadAntennas(platform::dataDir() + QStringLiteral("ANTENNAS.QVD"))) {
        platform::messageBox(QStringLiteral("Antenna File Missing! Antennas Not Loaded"),
                             QStringLiteral("Antenna Data File Missing"),
                             platform::MessageButtons::Ok, this);
    }
    if (!alive || m_unloading)
        return;

    // 4-7
    for (int16_t key = 1; key <= 6; ++key)
        LoadUserSetting(key);
    // The catalogue must be filled before the case pictures below read it.
    FillElementArray(ElementArray);
    if (!alive || m_unloading)
        return;
    for (int i = 0; i < ElementCount; ++i) {
        const MeterElement &e = ElementArray[i];
        // Each picture gets a function that builds its image from a copy of the element, captured
        // by value, so it does not refer back into ElementArray.
        Image1[i]->setPicture([e] { return ElementImage(e.PowerText, e.RangeText, e.ModelText); });
    }
    cmdAddEntry->setEnabled(false);
    InitializeNeedles();

    // 8: both flags are always read, so the first-run flag clears on the first start.
    const bool configured = IsConfigured(0);
    const bool firstRun = IsFirstRun();
    // Saved settings are applied only when the program is configured and this is not the first
    // run; otherwise the sockets and choices stay empty.
    if (configured && !firstRun) {
        // A record copy: the restore's own handlers save as they go and must not change
        // what is restored next.
        const UserSettingsRecord saved = CurrentSettings;
        // 9
        if (saved.Antenna >= 0 && saved.Antenna < cboAntenna->count())
            cboAntenna->setCurrentIndex(saved.Antenna);
        // A stored index outside the box is ignored, and that choice stays blank; for example,
        // band 7 when the box holds 5 items. SelectBand is given the index plus one, so index 0 is
        // passed as 1.
        if (saved.Band >= 0 && saved.Band < cboBand->count()) {
            cboBand->setCurrentIndex(saved.Band);
            SelectBand(static_cast<int16_t>(saved.Band + 1), m_records->bandChoiceTargets());
        }
        // 10-11
        restoreSocket(0, saved.FWDSlug, saved.FWDPower);
        // Restoring a socket runs LoadElements, after which the panel may be gone, so the check
        // repeats after each side.
        if (!alive || m_unloading)
            return;
        restoreSocket(1, saved.REFSlug, saved.REFPower);
        if (!alive || m_unloading)
            return;
        // 12
        m_records->SetChartTitle();
    }

    // 13-14
    Picture1[0]->setToolTip(QStringLiteral("Drag & Drop the FWD Power Element here"));
    Picture1[1]->setToolTip(QStringLiteral("Drag & Drop the REF Power Element here"));
    // This matches the case scroll bar's starting value of 1.
    LastCaseScroll = 1;
}

// Rebuilds one socket from saved settings in this order: picture, element index, slider range,
// loaded element data, power readout and, last, the slider position.
void MeterPanel::restoreSocket(int16_t side, int16_t element, int16_t power)
{
    // An index outside the catalogue can only come from an edited settings file: that
    // socket stays empty, as on a first start.
    if (!IsValidElementIndex(element))
        return;
    setSocketPicture(side, element);
    SocketElement[side] = element;
    // The range is set before the value, so the clamp below uses the element's new maximum.
    AdjustSliderValues(side);
    LoadElements(side, element);
    if (m_unloading)
        return;
    if (side == 0)
        DisplayFWDPower();
    else
        DisplayREFPower();
    QScrollBar *slider = side == 0 ? HScrollFWDPower : HScrollREFPower;
    // The saved power is clamped into the slider's range: 250 against a maximum of 100 becomes
    // 100, and a negative value becomes 0. setValue emits valueChanged whenever the value changes,
    // tracking or not, so the Change handler runs here too.
    slider->setValue(std::clamp<int>(power, 0, slider->maximum()));
}

void MeterPanel::Form_Unload()
{
    // A second call returns at once, so the graph is unloaded, and the end function called, at
    // most once.
    if (m_unloading)
        return;
    m_unloading = true;
    if (m_graph)
        m_graph->Form_Unload();
    hide();
    if (m_endProgram)
        m_endProgram();
}

void MeterPanel::closeEvent(QCloseEvent *event)
{
    // Closing from the title bar, the Close button or the popup menu ends the program.
    event->accept();
    Form_Unload();
}

void MeterPanel::cmdClose_Click()
{
    // Closing goes through close(), so closeEvent and Form_Unload handle every way the window is
    // shut.
    close();
}

void MeterPanel::cmdSWRChart_Click()
{
    if (!m_graph)
        return;
    if (!m_graphPlaced) {
        // The first time, the graph opens over the panel rather than wherever the window
        // system puts a new window; afterwards it stays where the user left it.
        m_graphPlaced = true;
        // adjustSize runs first so the graph's rect has its final size when it is centred.
        m_graph->adjustSize();
        m_graph->move(frameGeometry().center() - m_graph->rect().center());
    }
    m_graph->ShowGraph();
}

void MeterPanel::ToggleWindowState()
{
    // A minimized window is restored, a plain one is minimized, and any other state, such as
    // maximized, returns to plain.
    if (windowState() & Qt::WindowMinimized)
        setWindowState(windowState() & ~Qt::WindowMinimized);
    else if (windowState() == Qt::WindowNoState)
        setWindowState(Qt::WindowMinimized);
    else
        setWindowState(Qt::WindowNoState);
}

// ---------------------------------------------------------------------------------------
// Window-wide mouse behaviour

void MeterPanel::installMouseBehaviour()
{
    // Controls a user works with keep their clicks: a press on them never moves the window
    // and never reaches the surface behind them.
    const QList<QWidget *> surfaces = {FrameControls,    FrameCommands, FrameMeterPanel,
                                       FrameSlugSockets, Picture3[0],   Picture3[1],
                                       Picture2};
    // Every child except the listed surfaces keeps its mouse events from reaching the widgets
    // behind it.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (!surfaces.contains(w))
            w->setAttribute(Qt::WA_NoMousePropagation);
    }
    // These two are surfaces as well, but they also keep their presses from passing on to the
    // frame or window behind them.
    FrameSlugSockets->setAttribute(Qt::WA_NoMousePropagation);
    Picture2->setAttribute(Qt::WA_NoMousePropagation);
    // The surfaces are filtered so their mouse events reach handleSurfaceMouse; the window itself
    // uses the mouse overrides instead.
    for (QWidget *w : surfaces)
        w->installEventFilter(this);
    const QList<QWidget *> popupLabels = {
        lblBand,       lblcboAntenna, lblFrequency,  lblFwdSlug[0], lblFwdSlug[1],
        lblFwdSlug[2], lblRefSlug[0], lblRefSlug[1], lblRefSlug[2], lblSWRValue,
        lblVSWR,       Picture1[0],   Picture1[1]};
    // These labels and sockets are filtered only for the right-button popup.
    for (QWidget *w : popupLabels)
        w->installEventFilter(this);
    // The sliders are filtered so their focus arrivals can be seen.
    HScrollFWDPower->installEventFilter(this);
    HScrollREFPower->installEventFilter(this);
    // The wheel scrolls the case row by row wherever the pointer is over it.
    for (StorageCaseImage *image : Image1)
        image->installEventFilter(this);
    VScroll1->installEventFilter(this);
}

void MeterPanel::scrollCaseByWheel(const QWheelEvent *event)
{
    // Wheel deltas accumulate, and each full step of 120 moves the case one row, with the
    // remainder carried over. Two events of 60 give one notch, while a single 60 gives none yet. A
    // positive delta lowers the value, and setValue keeps the result within 1 to 12.
    m_caseWheelEighths += event->angleDelta().y();
    const int notches = m_caseWheelEighths / QWheelEvent::DefaultDeltasPerStep;
    m_caseWheelEighths %= QWheelEvent::DefaultDeltasPerStep;
    if (notches != 0)
        VScroll1->setValue(VScroll1->value() - notches);
}

namespace {

// Matches a press of the left button with no other button held.
bool isLeftAlonePress(const QMouseEvent *e)
{
    return e->button() == Qt::LeftButton && e->buttons() == Qt::LeftButton;
}

// Matches a release of the right button that leaves no button down.
bool isRightAloneRelease(const QMouseEvent *e)
{
    return e->button() == Qt::RightButton && e->buttons() == Qt::NoButton;
}

} // namespace

bool MeterPanel::handleSurfaceMouse(QWidget *surface, QEvent *event)
{
    // Each surface has its own roles. FrameSlugSockets drags and pops up the menu but does not
    // toggle, while FrameCommands toggles but neither drags nor pops up.
    const bool toggles = surface == this || surface == FrameCommands || surface == FrameControls ||
                         surface == FrameMeterPanel || surface == Picture3[0] ||
                         surface == Picture3[1];
    const bool drags = surface == this || surface == FrameControls || surface == FrameMeterPanel ||
                       surface == FrameSlugSockets || surface == Picture3[0] ||
                       surface == Picture3[1];
    // Every surface except the commands frame and the meter panel frame opens the popup, the
    // window itself included.
    const bool pops = surface != FrameCommands && surface != FrameMeterPanel;

    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *e = static_cast<QMouseEvent *>(event);
        m_dragArmed = false;
        if (e->button() == Qt::LeftButton && toggles)
            ToggleWindowState();
        // Double-clicks are always consumed, and they cancel any pending drag.
        return true;
    }
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (drags && isLeftAlonePress(e)) {
            // The move starts once the mouse actually travels, so a double-click on the
            // same surface still reaches us.
            m_dragArmed = true;
            m_manualMove = false;
            m_pressSurface = surface;
            m_pressGlobal = e->globalPosition().toPoint();
            m_pressWindowPos = pos();
        }
        // Every press on a surface is consumed, even one that starts no drag.
        return true;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_manualMove) {
            // In manual mode, the window follows the pointer by the distance travelled since the
            // press.
            move(m_pressWindowPos + e->globalPosition().toPoint() - m_pressGlobal);
            return true;
        }
        // The drag starts once the pointer has moved the platform's drag distance, measured in
        // Manhattan length, with the left button held. With a distance of 10, a move of 6 right
        // and 4 down starts it.
        if (m_dragArmed && (e->buttons() & Qt::LeftButton) &&
            (e->globalPosition().toPoint() - m_pressGlobal).manhattanLength() >=
                QApplication::startDragDistance()) {
            m_dragArmed = false;
            QWindow *handle = windowHandle();
            // Without a window manager that answers, move the window ourselves.
            if (!handle || !handle->startSystemMove())
                m_manualMove = true;
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto *e = static_cast<QMouseEvent *>(event);
        // Any release ends both an armed drag and a running one.
        m_dragArmed = false;
        m_manualMove = false;
        if (pops && isRightAloneRelease(e))
            ShowPopupMenu(this);
        return true;
    }
    default:
        return false;
    }
}

bool MeterPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Wheel events over the case frame, its scroll bar or any case picture all scroll the case and
    // are consumed there.
    if (event->type() == QEvent::Wheel &&
        (watched == Picture2 || watched == VScroll1 || qobject_cast<StorageCaseImage *>(watched))) {
        scrollCaseByWheel(static_cast<QWheelEvent *>(event));
        return true;
    }
    // Slider events are never consumed; only their focus arrivals are examined.
    if (watched == HScrollFWDPower || watched == HScrollREFPower) {
        // Focus that the program moves (a control that had it is hidden or disabled) is no
        // visit by the user.
        if (event->type() == QEvent::FocusIn && !m_movingFocus) {
            // Focus coming back from a message box or another window is not a new visit.
            const auto reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (watched == HScrollFWDPower)
                    HScrollFWDPower_GotFocus();
                else
                    HScrollREFPower_GotFocus();
            }
        }
        return false;
    }
    // Anything that is not a widget passes through untouched.
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w)
        return false;
    // Picture2 is missing from this list, so from it only the wheel and the right-button popup are
    // handled.
    if (w == FrameControls || w == FrameCommands || w == FrameMeterPanel || w == FrameSlugSockets ||
        w == Picture3[0] || w == Picture3[1])
        return handleSurfaceMouse(w, event);
    // Labels, sockets and the storage case: the right-button release opens the popup menu.
    if (event->type() == QEvent::MouseButtonRelease &&
        isRightAloneRelease(static_cast<QMouseEvent *>(event))) {
        ShowPopupMenu(this);
        return true;
    }
    return false;
}

// The window's own mouse events take the same path, with the window itself as the surface.
void MeterPanel::mousePressEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseMoveEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseReleaseEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}

void MeterPanel::mouseDoubleClickEvent(QMouseEvent *event)
{
    handleSurfaceMouse(this, event);
}
