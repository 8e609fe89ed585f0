/*
 * Builds the help window and keeps one viewer for the whole program. openHelp creates the viewer
 * on first use and places it beside the owner's window; later calls only change the page and bring
 * the window forward. The browser drives the Back and Forward buttons through its history signals,
 * and each page change renames the window after the page's title. The window deletes itself when
 * closed, which empties the QPointer slot, so the next request builds a new viewer.
 */
#include "shell/ui/HelpViewer.h"

#include "shell/HelpTopics.h"
#include "shell/Publisher.h"
#include "shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

// Qt::Window makes it a top-level window even though it has a parent, so it moves and closes on
// its own, while the parent still deletes it if the parent goes first.
HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(Publisher::withProductName("%1 Help"));
    // Closing deletes the viewer; the QPointer in viewerSlot then becomes null, which is how
    // openHelp knows it must build a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 520);

    auto makeButton = [this](const char *name, const QString &text, QStyle::StandardPixmap icon) {
        auto *button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(text);
        button->setIcon(style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(true);
        return button;
    };
    cmdContents = makeButton("cmdContents", QStringLiteral("&Contents"), QStyle::SP_DirHomeIcon);
    cmdBack = makeButton("cmdBack", QStringLiteral("&Back"), QStyle::SP_ArrowBack);
    cmdForward = makeButton("cmdForward", QStringLiteral("&Forward"), QStyle::SP_ArrowForward);
    // Both start disabled because there is no history yet; backwardAvailable and forwardAvailable
    // enable them later.
    cmdBack->setEnabled(false);
    cmdForward->setEnabled(false);

    browser = new QTextBrowser(this);
    browser->setObjectName(QStringLiteral("txtHelp"));
    // A link out of the help pages goes to the user's browser, not into the viewer.
    browser->setOpenExternalLinks(true);

    auto *bar = new QHBoxLayout;
    bar->addWidget(cmdContents);
    bar->addWidget(cmdBack);
    bar->addWidget(cmdForward);
    bar->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(bar);
    // Stretch factor 1 gives the browser all the height that the button bar does not need.
    layout->addWidget(browser, 1);

    // Escape closes the help, wherever the focus is inside it.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    connect(cmdContents, &QToolButton::clicked, this, [this] { showPage(HelpContentsUrl()); });
    connect(cmdBack, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, cmdBack, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, cmdForward, &QToolButton::setEnabled);
    // Runs after every setSource, Back and Forward. A page without a title leaves the plain
    // product help title; otherwise the title becomes "<product> Help - <page title>".
    connect(browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser->documentTitle();
        const QString help = Publisher::withProductName("%1 Help");
        setWindowTitle(title.isEmpty() ? help : help + QStringLiteral(" - ") + title);
    });
}

void HelpViewer::showPage(const QUrl &url)
{
    browser->setSource(url);
}

QUrl HelpViewer::currentUrl() const
{
    return browser->source();
}

void HelpViewer::placeBeside(const QWidget *owner)
{
    // A hidden or absent owner gives no window to sit beside, so the viewer is placed on the
    // primary screen with an empty owner rectangle.
    const QWidget *main = owner && owner->isVisible() ? owner->window() : nullptr;
    QScreen *screen = main ? main->screen() : QGuiApplication::primaryScreen();
    // With no screen at all, the window stays wherever Qt puts it.
    if (!screen)
        return;
    // This window's frame is unknown until it is first shown: the owner's is the best guess.
    QMargins frame;
    if (main) {
        const QRect outer = main->frameGeometry();
        const QRect inner = main->geometry();
        // Frame width on each side of the owner. An outer frame (100,80)-(900,700) around an inner
        // (108,110)-(892,692) gives margins of 8, 30, 8 and 8.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
    }
    // besideOwner works in frame rectangles, so this window's size is grown by the guessed frame
    // before placing and shrunk by it again for resize.
    const QRect outer = besideOwner(main ? main->frameGeometry() : QRect(), size().grownBy(frame),
                                    screen->availableGeometry());
    resize(outer.size().shrunkBy(frame));
    // A window's position is that of its frame.
    move(outer.topLeft());
}

namespace {

QPointer<HelpViewer> &viewerSlot()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

// Placement happens only when the viewer is created, so a viewer the user has moved stays where it
// is on later requests.
void openHelp(const QUrl &url, QWidget *owner)
{
    QPointer<HelpViewer> &slot = viewerSlot();
    if (!slot) {
        slot = new HelpViewer(owner);
        slot->placeBeside(owner);
    }
    slot->showPage(url);
    // Together, show, raise and activateWindow bring an already open viewer, even one behind other
    // windows, to the front with the focus.
    slot->show();
    slot->raise();
    slot->activateWindow();
}

} // namespace

HelpViewer *HelpViewerWindow()
{
    return viewerSlot().data();
}

void ShowHelpContents(QWidget *owner)
{
    openHelp(HelpContentsUrl(), owner);
}

void ShowHelpTopic(int topic, QWidget *owner)
{
    openHelp(HelpTopicUrl(topic), owner);
}
