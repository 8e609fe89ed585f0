#include "shell/ui/HelpViewer.h"

#include "shell/HelpTopics.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

HelpViewer::HelpViewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("HelpViewer"));
    setWindowTitle(QStringLiteral("Ostrel Help"));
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
    layout->addWidget(browser, 1);

    connect(cmdContents, &QToolButton::clicked, this, [this] { showPage(HelpContentsUrl()); });
    connect(cmdBack, &QToolButton::clicked, browser, &QTextBrowser::backward);
    connect(cmdForward, &QToolButton::clicked, browser, &QTextBrowser::forward);
    connect(browser, &QTextBrowser::backwardAvailable, cmdBack, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::forwardAvailable, cmdForward, &QToolButton::setEnabled);
    connect(browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = browser->documentTitle();
        setWindowTitle(title.isEmpty() ? QStringLiteral("Ostrel Help")
                                       : QStringLiteral("Ostrel Help - ") + title);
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

namespace {

QPointer<HelpViewer> &viewerSlot()
{
    static QPointer<HelpViewer> viewer;
    return viewer;
}

void openHelp(const QUrl &url, QWidget *owner)
{
    QPointer<HelpViewer> &slot = viewerSlot();
    if (!slot)
        slot = new HelpViewer(owner);
    slot->showPage(url);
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
