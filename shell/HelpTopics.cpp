#include "shell/HelpTopics.h"

namespace {

// Topics are grouped by the part of the instrument they explain: a page holds the topics up
// to its last one, the commands page all the rest.
const char *pageOfTopic(int topic)
{
    const struct
    {
        int lastTopic;
        const char *page;
    } pages[] = {
        {9001, "meters.html"},  {9007, "elements.html"}, {9009, "sliders.html"},
        {9011, "sockets.html"}, {9013, "swr.html"},      {9016, "records.html"},
    };
    for (const auto &p : pages) {
        if (topic <= p.lastTopic)
            return p.page;
    }
    return "commands.html";
}

} // namespace

QUrl HelpContentsUrl()
{
    return QUrl(QStringLiteral("qrc:/help/index.html"));
}

QString HelpTopicAnchor(int topic)
{
    return QStringLiteral("topic") + QString::number(topic);
}

QUrl HelpTopicUrl(int topic)
{
    if (topic < FirstHelpTopic || topic > LastHelpTopic)
        return HelpContentsUrl();
    QUrl url(QStringLiteral("qrc:/help/") + QString::fromLatin1(pageOfTopic(topic)));
    url.setFragment(HelpTopicAnchor(topic));
    return url;
}
