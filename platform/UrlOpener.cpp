#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <utility>

namespace platform {

namespace {
UrlHandler &handlerSlot()
{
    static UrlHandler handler;
    return handler;
}
} // namespace

QUrl urlForAddress(const QString &address)
{
    return QUrl(address, QUrl::TolerantMode);
}

bool openUrl(const QString &address)
{
    const QUrl url = urlForAddress(address);
    if (const UrlHandler &handler = handlerSlot())
        return handler(url);
    return QDesktopServices::openUrl(url);
}

UrlHandler setUrlHandler(UrlHandler handler)
{
    return std::exchange(handlerSlot(), std::move(handler));
}

} // namespace platform
