#pragma once
// Where the help pages are: HTML compiled into the program under ":/help/", a contents page
// and one anchor per context topic of the main window's controls (9000 to 9019).

#include <QString>
#include <QUrl>

inline constexpr int FirstHelpTopic = 9000;
inline constexpr int LastHelpTopic = 9019;

QUrl HelpContentsUrl();
// The page and anchor of a topic; the contents page for a number without a topic.
QUrl HelpTopicUrl(int topic);
// Anchor name of a topic inside its page ("topic9012").
QString HelpTopicAnchor(int topic);
