/*
 * Passes an address unchanged to the platform's URL opener.
 */
#include "shell/WebPage.h"

#include "platform/UrlOpener.h"

void OpenWebPage(const QString &url)
{
    platform::openUrl(url);
}
