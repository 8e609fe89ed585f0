/*
 * A fixed-size About dialog whose labels and buttons are laid by hand over a flag picture that is
 * drawn once per pixel ratio. ShowAbout keeps at most one window through a QPointer, builds it
 * when none exists and calls Form_Load once to fill the texts. Form_Load must run before the
 * e-mail link is used, because the link is built from m_osVersionInfo. The system query goes
 * through a seam, so setOSVersionHandler can substitute it.
 */
#include "shell/ui/About.h"

#include "platform/AppPaths.h"
#include "platform/Seam.h"
#include "shell/AboutTexts.h"
#include "shell/Publisher.h"
#include "shell/ShellArt.h"
#include "shell/WebPage.h"
#include "shell/ui/MainWindowLink.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <utility>

namespace {

using OSVersionSeam = platform::Seam<struct OSVersionSeamTag, bool(OSVersionInfo &)>;

constexpr QColor TextColour(24, 28, 64);

// Creates a plain-text, word-wrapping, top-left-aligned label in the dark text colour, with the
// font scaled by pointScale.
QLabel *makeLabel(QWidget *parent, const char *name, QRect geometry, qreal pointScale = 1.0,
                  bool bold = false)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, TextColour);
    label->setPalette(palette);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * pointScale);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

} // namespace

// Stores the handler in the seam, which Form_Load calls instead of GetOSVersionInfo while it is
// set. It returns what the seam's replace gives back.
OSVersionHandler setOSVersionHandler(OSVersionHandler handler)
{
    return OSVersionSeam::replace(std::move(handler));
}

About::About(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(Publisher::withProductName("About %1"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    // Closing deletes the dialog, and the QPointer in aboutSlot then becomes null.
    setAttribute(Qt::WA_DeleteOnClose);
    // The 300 x 201 picture, shown half as large again so the texts fit on it.
    setFixedSize(AboutPictureSize * 3 / 2);

    auto *title = makeLabel(this, "lblTitle", QRect(24, 16, 402, 40), 2.2, true);
    title->setText(QString::fromLatin1(Publisher::ProductName));
    lblAppInfo = makeLabel(this, "lblAppInfo", QRect(24, 62, 402, 40), 1.0, true);
    lblVersion = makeLabel(this, "lblVersion", QRect(24, 106, 402, 40));
    lblPath = makeLabel(this, "lblPath", QRect(24, 150, 402, 36), 0.9);
    lblComments = makeLabel(this, "lblComments", QRect(24, 204, 200, 20));
    lblComments->setText(QStringLiteral("Send comments to:"));

    lblEMail = makeLabel(this, "lblEMail", QRect(24, 224, 300, 20));
    lblEMail->setText(QString::fromLatin1(Publisher::MaintainerEMail));
    // The address stays on one line and does not wrap.
    lblEMail->setWordWrap(false);
    lblEMail->setCursor(Qt::PointingHandCursor);
    QPalette linkPalette = lblEMail->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 60, 190));
    lblEMail->setPalette(linkPalette);
    QFont linkFont = lblEMail->font();
    linkFont.setUnderline(true);
    lblEMail->setFont(linkFont);
    // The label itself has no click signal, so clicks are caught in eventFilter.
    lblEMail->installEventFilter(this);

    cmdTAVRINOnline = new QPushButton(QStringLiteral("&Browse Online"), this);
    cmdTAVRINOnline->setObjectName(QStringLiteral("cmdTAVRINOnline"));
    cmdTAVRINOnline->setToolTip(Publisher::withProductName("Browse to the %1 Home Page."));
    cmdTAVRINOnline->setGeometry(214, 256, 118, 30);
    // Enter presses the focused button; Close while the focus is elsewhere.
    cmdTAVRINOnline->setAutoDefault(true);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(340, 256, 90, 30);
    // Default makes Enter press Close when no auto-default button has the focus.
    cmdClose->setDefault(true);

    connect(cmdClose, &QPushButton::clicked, this, &About::cmdClose_Click);
    connect(cmdTAVRINOnline, &QPushButton::clicked, this, &About::cmdTAVRINOnline_Click);
}

void About::Form_Load()
{
    // The query's boolean result is ignored, and the texts are built from whatever it leaves in
    // m_osVersionInfo.
    if (OSVersionSeam::isSet())
        OSVersionSeam::call(m_osVersionInfo);
    else
        GetOSVersionInfo(m_osVersionInfo);
    lblAppInfo->setText(AboutAppInfoText(m_osVersionInfo));
    lblVersion->setText(AboutVersionText(m_osVersionInfo));
    lblPath->setText(AboutPathText(platform::applicationFilePath(), platform::dataDir()));
    // The tooltip shows the full path text in case it does not fit the label.
    lblPath->setToolTip(lblPath->text());
}

void About::cmdClose_Click()
{
    close();
}

void About::cmdTAVRINOnline_Click()
{
    OpenWebPage(QString::fromLatin1(Publisher::HomePageAddress));
}

void About::lblEMail_Click()
{
    // The dialog closes right after handing over the mail link.
    OpenWebPage(AboutMailLink(m_osVersionInfo));
    close();
}

void About::paintEvent(QPaintEvent *)
{
    // Scaled once, not on every paint; again only when the window moves to a screen of
    // another pixel ratio.
    const qreal ratio = devicePixelRatioF();
    if (m_background.isNull() || m_background.devicePixelRatio() != ratio) {
        // On a screen of more pixels the flag is drawn with that many more, not blown up.
        const QImage flag =
            DrawAboutFlag(ratio == 1.0 ? AboutPictureSize : AboutPictureSize * ratio);
        m_background = QPixmap::fromImage(
            flag.scaled(size() * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_background.setDevicePixelRatio(ratio);
    }
    QPainter(this).drawPixmap(0, 0, m_background);
}

bool About::eventFilter(QObject *watched, QEvent *event)
{
    // Acts only on a left-button release that lands inside the label, so a press that is dragged
    // off the label and released elsewhere does nothing.
    if (watched == lblEMail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton &&
        lblEMail->rect().contains(static_cast<QMouseEvent *>(event)->position().toPoint())) {
        lblEMail_Click();
        // Returning true consumes the event, so the label does not also handle it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

namespace {
QPointer<About> &aboutSlot()
{
    // A QPointer becomes null once its dialog is deleted on close.
    static QPointer<About> window;
    return window;
}
} // namespace

About *AboutWindow()
{
    return aboutSlot().data();
}

void ShowAbout()
{
    QPointer<About> &slot = aboutSlot();
    // A new window is built only after the previous one has been deleted, and Form_Load runs only
    // on that new window. An open window is just shown, raised and activated again.
    if (!slot) {
        slot = new About(MainWindowLink::window());
        slot->Form_Load();
    }
    slot->show();
    slot->raise();
    slot->activateWindow();
}
