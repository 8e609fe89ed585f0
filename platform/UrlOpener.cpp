/*
 * Turns an address into a QUrl parsed in tolerant mode and opens it: through the handler held by
 * UrlSeam when one is set, otherwise through QDesktopServices.
 */
#include "platform/UrlOpener.h"

#include "platform/Seam.h"

#include <QDesktopServices>
#include <utility>

namespace platform {

namespace {
using UrlSeam = Seam<struct UrlSeamTag, bool(const QUrl &)>;
} // namespace

QUrl urlForAddress(const QString &address)
{
    return QUrl(address, QUrl::TolerantMode);
}

bool openUrl(const QString &address)
{
    const QUrl url = urlForAddress(address);
    return UrlSeam::isSet() ? UrlSeam::call(url) : QDesktopServices::openUrl(url);
}

UrlHandler setUrlHandler(UrlHandler handler)
{
    return UrlSeam::replace(std::move(handler));
}

} // namespace platform
