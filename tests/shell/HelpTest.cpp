#include "shell/HelpTopics.h"
#include "shell/ui/HelpViewer.h"
#include "tests/shell/ShellTestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

QString resourcePath(const QUrl &url)
{
    return QLatin1Char(':') + url.path();
}

QString pageText(const QUrl &url)
{
    QFile file(resourcePath(url));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

TEST(HelpTest, EveryTopicHasItsAnchorInAPage)
{
    for (int topic = 9000; topic <= 9019; ++topic) {
        SCOPED_TRACE(topic);
        const QUrl url = HelpTopicUrl(topic);
        EXPECT_EQ(url.scheme(), QStringLiteral("qrc"));
        EXPECT_EQ(url.fragment(), QStringLiteral("topic%1").arg(topic));
        const QString text = pageText(url);
        ASSERT_FALSE(text.isEmpty()) << url.toString().toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("name=\"topic%1\"").arg(topic)));
    }
    for (int other : {0, 8999, 9020}) {
        EXPECT_EQ(HelpTopicUrl(other), HelpContentsUrl()) << other;
    }
    EXPECT_FALSE(pageText(HelpContentsUrl()).isEmpty());
}

TEST(HelpTest, LinksBetweenPagesLeadToPages)
{
    static const QRegularExpression link(QStringLiteral("href=\"([^\"#:]+)"));
    QStringList pages{HelpContentsUrl().path()};
    for (int topic = 9000; topic <= 9019; ++topic)
        if (!pages.contains(HelpTopicUrl(topic).path()))
            pages << HelpTopicUrl(topic).path();
    for (const QString &page : pages) {
        QFile file(QLatin1Char(':') + page);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << page.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto &match : link.globalMatch(text))
            EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/") + match.captured(1)))
                << page.toStdString() << " -> " << match.captured(1).toStdString();
    }
}

TEST(HelpTest, ViewerOpensTopicsAndGoesBack)
{
    shell_test::FakeMainWindow main;
    ShowHelpTopic(9012, &main.window);
    HelpViewer *viewer = HelpViewerWindow();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9012));
    EXPECT_TRUE(viewer->browser->toPlainText().contains(QStringLiteral("SWR reading")));

    viewer->cmdContents->click();
    EXPECT_EQ(viewer->currentUrl(), HelpContentsUrl());
    ASSERT_TRUE(viewer->cmdBack->isEnabled());
    viewer->cmdBack->click();
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9012));
    EXPECT_TRUE(viewer->cmdForward->isEnabled());

    // F1 on another control reuses the one viewer.
    ShowHelpTopic(9019, &main.window);
    EXPECT_EQ(HelpViewerWindow(), viewer);
    EXPECT_EQ(viewer->currentUrl(), HelpTopicUrl(9019));
    delete viewer;
}

} // namespace
