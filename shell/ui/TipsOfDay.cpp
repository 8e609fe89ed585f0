/*
 * Builds the tips window and runs its load sequence. The start-up option is read first; when it is
 * 0, the window skips the tips and hands over to the main window. Otherwise the tips file is read
 * into m_tipList, and NextTipPosition picks the line to show, random or sequential. The check box
 * writes the option on every toggle. accept, reject and the close button all pass through done,
 * which shows the main window if it is not yet visible. One window serves the program; it is made
 * on demand and deleted when the application quits.
 */
#include "shell/ui/TipsOfDay.h"

#include "platform/AppPaths.h"
#include "shell/Publisher.h"
#include "shell/ShellArt.h"
#include "shell/TipsOption.h"
#include "shell/WebPage.h"
#include "shell/ui/MainWindowLink.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    // One minimum width for all three buttons, so the button column lines up.
    button->setMinimumWidth(112);
    // Enter presses the focused button; OK while the focus is elsewhere.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TipsOfDay::TipsOfDay(QWidget *parent) : QDialog(parent)
{
    buildWindow();
}

void TipsOfDay::buildWindow()
{
    setObjectName(QStringLiteral("TipsOfDay"));
    setWindowTitle(Publisher::withProductName("%1 Tip of the Day"));
    // CustomizeWindowHint with only the title and close hints leaves the title bar without the
    // dialog's other buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    // The tip sits on a white card: a grey strip with the bulb on its left, the heading and
    // the tip on white beside it.
    auto *card = new QFrame(this);
    card->setObjectName(QStringLiteral("FrameTip"));
    card->setFrameShape(QFrame::StyledPanel);
    card->setFrameShadow(QFrame::Sunken);
    card->setAutoFillBackground(true);
    QPalette cardPalette = card->palette();
    cardPalette.setColor(QPalette::Window, Qt::white);
    cardPalette.setColor(QPalette::WindowText, QColor(20, 20, 20));
    card->setPalette(cardPalette);

    auto *strip = new QFrame(card);
    strip->setObjectName(QStringLiteral("FrameBulb"));
    strip->setAutoFillBackground(true);
    QPalette stripPalette = strip->palette();
    stripPalette.setColor(QPalette::Window, QColor(108, 116, 134));
    strip->setPalette(stripPalette);
    strip->setFixedWidth(64);
    auto *bulb = new QLabel(strip);
    bulb->setObjectName(QStringLiteral("imgBulb"));
    // The bulb is drawn for the device pixel ratio so it stays sharp on dense screens, while the
    // label stays 48 by 48 logical pixels.
    bulb->setPixmap(QPixmap::fromImage(DrawTipBulb(48, devicePixelRatioF())));
    bulb->setFixedSize(48, 48);
    auto *stripLayout = new QVBoxLayout(strip);
    stripLayout->setContentsMargins(8, 12, 8, 8);
    stripLayout->addWidget(bulb, 0, Qt::AlignHCenter);
    stripLayout->addStretch();

    auto *heading = new QLabel(QStringLiteral("Did you know..."), card);
    heading->setObjectName(QStringLiteral("lblDidYouKnow"));
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.45);
    heading->setFont(headingFont);

    auto *rule = new QFrame(card);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Plain);
    QPalette rulePalette = rule->palette();
    rulePalette.setColor(QPalette::WindowText, QColor(200, 200, 200));
    rule->setPalette(rulePalette);

    lblTipText = new QLabel(card);
    lblTipText->setObjectName(QStringLiteral("lblTipText"));
    // Plain text, so a tip line is shown exactly as written and is never read as markup.
    lblTipText->setTextFormat(Qt::PlainText);
    lblTipText->setWordWrap(true);
    lblTipText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTipText->setAutoFillBackground(true);
    // The label paints its own background with the card's white, matching the card behind it.
    lblTipText->setPalette(cardPalette);
    lblTipText->setMinimumHeight(110);
    QFont tipFont = lblTipText->font();
    tipFont.setPointSizeF(tipFont.pointSizeF() * 1.1);
    lblTipText->setFont(tipFont);

    auto *textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(14, 12, 14, 12);
    textColumn->setSpacing(8);
    textColumn->addWidget(heading);
    textColumn->addWidget(rule);
    textColumn->addWidget(lblTipText, 1);

    auto *cardLayout = new QHBoxLayout(card);
    cardLayout->setContentsMargins(1, 1, 1, 1);
    cardLayout->setSpacing(0);
    cardLayout->addWidget(strip);
    cardLayout->addLayout(textColumn, 1);

    cmdOK = makeButton(this, "cmdOK", QStringLiteral("&OK"));
    cmdOK->setDefault(true);
    cmdNextTip = makeButton(this, "cmdNextTip", QStringLiteral("&Next Tip"));
    cmdBrowse = makeButton(this, "cmdBrowse", QStringLiteral("&Browse Online"));
    cmdBrowse->setToolTip(Publisher::withProductName("Browse to the %1 Home Page"));

    auto *sequenceFrame = new QGroupBox(QStringLiteral("Order"), this);
    sequenceFrame->setObjectName(QStringLiteral("FrameTipSequence"));
    optTipSequence[0] = new QRadioButton(QStringLiteral("&Random"), sequenceFrame);
    optTipSequence[0]->setObjectName(QStringLiteral("optTipSequence_0"));
    optTipSequence[0]->setToolTip(QStringLiteral("Step through tips randomly."));
    optTipSequence[1] = new QRadioButton(QStringLiteral("Seq&uential"), sequenceFrame);
    optTipSequence[1]->setObjectName(QStringLiteral("optTipSequence_1"));
    optTipSequence[1]->setToolTip(QStringLiteral("Step through tips in sequence."));
    // The group makes the two radio buttons exclusive and gives them the ids 0 (Random) and 1
    // (Sequential).
    m_sequenceGroup = new QButtonGroup(this);
    m_sequenceGroup->addButton(optTipSequence[0], 0);
    m_sequenceGroup->addButton(optTipSequence[1], 1);
    auto *sequenceLayout = new QVBoxLayout(sequenceFrame);
    sequenceLayout->addWidget(optTipSequence[0]);
    sequenceLayout->addWidget(optTipSequence[1]);

    auto *buttonColumn = new QVBoxLayout;
    buttonColumn->setSpacing(8);
    buttonColumn->addWidget(cmdOK);
    buttonColumn->addWidget(cmdNextTip);
    buttonColumn->addWidget(cmdBrowse);
    buttonColumn->addStretch();
    buttonColumn->addWidget(sequenceFrame);

    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("Show &Tips at Startup"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    chkLoadTipsAtStartup->setToolTip(QStringLiteral("When cleared will disable tips on startup."));

    auto *top = new QHBoxLayout;
    top->setSpacing(12);
    top->addWidget(card, 1);
    top->addLayout(buttonColumn);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 10);
    outer->setSpacing(8);
    outer->addLayout(top, 1);
    outer->addWidget(chkLoadTipsAtStartup);

    // The window has a fixed size: the layout fills 500 by 290, and the user cannot resize it.
    setFixedSize(500, 290);

    connect(cmdOK, &QPushButton::clicked, this, &TipsOfDay::cmdOK_Click);
    connect(cmdNextTip, &QPushButton::clicked, this, &TipsOfDay::cmdNextTip_Click);
    connect(cmdBrowse, &QPushButton::clicked, this, &TipsOfDay::cmdBrowse_Click);
    // Programmatic changes count too: the load and the menu set the box and rely on the
    // option following it.
    connect(chkLoadTipsAtStartup, &QCheckBox::toggled, this,
            &TipsOfDay::chkLoadTipsAtStartup_Click);
}

void TipsOfDay::clearTipSequence()
{
    // An exclusive group will not uncheck its last checked button, so exclusivity is turned off
    // while both buttons are cleared and turned back on afterwards.
    m_sequenceGroup->setExclusive(false);
    optTipSequence[0]->setChecked(false);
    optTipSequence[1]->setChecked(false);
    m_sequenceGroup->setExclusive(true);
}

bool TipsOfDay::Form_Load()
{
    const int showAtStartup = ReadShowTipsAtStartup();
    // Only 0 switches the tips off; any other stored value counts as on.
    if (showAtStartup == 0) {
        // Form_Unload shows the main window instead of the tips; the caller gets false and must
        // not show this window.
        Form_Unload();
        return false;
    }
    chkLoadTipsAtStartup->setChecked(showAtStartup != 0);
    // Reseeded on each load, so the random order differs from one opening to the next.
    m_random.seedFromClock();

    // Each load starts from the window's first look: no order chosen and no tip shown, so
    // the first tip follows the one shown last time.
    clearTipSequence();
    lblTipText->clear();
    m_tipList.clear();
    // A missing or unreadable file leaves the list empty; DisplayCurrentTip then does nothing, so
    // the missing-file text stays on screen.
    if (!LoadTips(platform::dataDir() + QString::fromLatin1(TipsFileName)))
        lblTipText->setText(MissingTipsFileText());
    // Random is checked only now, after the first tip has been chosen with neither button checked,
    // so Next Tip steps randomly from here on.
    optTipSequence[0]->setChecked(true);
    // Enter presses the focused button: the window opens on OK, as it did the first time,
    // wherever the focus was when it last closed.
    cmdOK->setFocus(Qt::OtherFocusReason);
    return true;
}

void TipsOfDay::Form_Unload()
{
    if (!MainWindowLink::isVisible())
        MainWindowLink::showAndLoad();
}

void TipsOfDay::done(int result)
{
    QDialog::done(result);
    // The dialog closes first, and then Form_Unload shows the main window if it is not yet
    // visible.
    Form_Unload();
}

bool TipsOfDay::LoadTips(const QString &path)
{
    // An empty path reads nothing and counts as a failed load.
    if (path.isEmpty())
        return false;
    // appendFile adds to the list; Form_Load clears the list first, so tips are not doubled on a
    // second load.
    if (!m_tipList.appendFile(path))
        return false;
    ChooseNextTip();
    return true;
}

void TipsOfDay::ChooseNextTip()
{
    // The new position comes from the last position, the number of tips and whether Random is
    // checked; m_tipPosition is kept across loads.
    m_tipPosition =
        NextTipPosition(m_tipPosition, m_tipList.count(), optTipSequence[0]->isChecked(), m_random);
    DisplayCurrentTip();
}

void TipsOfDay::DisplayCurrentTip()
{
    // An empty list has no line at m_tipPosition, so the label keeps what it already shows.
    if (m_tipList.isEmpty())
        return;
    lblTipText->setText(ShownTipText(m_tipList.at(m_tipPosition)));
}

void TipsOfDay::chkLoadTipsAtStartup_Click()
{
    // Also runs for setChecked calls made by the code, so the stored option follows the box
    // whoever changes it.
    WriteShowTipsAtStartup(chkLoadTipsAtStartup->isChecked() ? 1 : 0);
}

void TipsOfDay::cmdNextTip_Click()
{
    ChooseNextTip();
}

void TipsOfDay::cmdOK_Click()
{
    accept();
}

void TipsOfDay::cmdBrowse_Click()
{
    OpenWebPage(QString::fromLatin1(Publisher::HomePageAddress));
}

namespace {
QPointer<TipsOfDay> &tipsWindowSlot()
{
    static QPointer<TipsOfDay> window;
    return window;
}
} // namespace

TipsOfDay *TipsOfDayWindow()
{
    QPointer<TipsOfDay> &slot = tipsWindowSlot();
    if (!slot) {
        // Created without a parent, so no widget deletes it; the aboutToQuit hook below does.
        slot = new TipsOfDay;
        // The hook is connected once per program, even when the window is released and rebuilt. If
        // no application exists yet, the hook is connected on a later creation.
        static bool releaseAtQuit = false;
        if (!releaseAtQuit && qApp) {
            releaseAtQuit = true;
            QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp,
                             [] { ReleaseTipsOfDayWindow(); });
        }
    }
    return slot.data();
}

void ReleaseTipsOfDayWindow()
{
    // Deleting empties the QPointer slot, so the next TipsOfDayWindow call builds a new window;
    // with no window, this does nothing.
    delete tipsWindowSlot().data();
}
