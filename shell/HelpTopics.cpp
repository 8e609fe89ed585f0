#include "shell/HelpTopics.h"

namespace {

// Topics are grouped by the part of the instrument they explain.
const char *pageOfTopic(int topic)
{
    if (topic <= 9001)
        return "meters.html";
    if (topic <= 9007)
        return "elements.html";
    if (topic <= 9009)
        return "sliders.html";
    if (topic <= 9011)
        return "sockets.html";
    if (topic <= 9013)
        return "swr.html";
    if (topic <= 9016)
        return "records.html";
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
