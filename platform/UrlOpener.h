#pragma once
// Opening a web page or a mail link with the user's default program. Failures are not
// reported to the user; the result is there for tests and callers that care.

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Opens the address (a web address, or a "mailto:" link composed unescaped: spaces,
// commas and parentheses are encoded here for the platform).
bool openUrl(const QString &address);

// The URL that openUrl would hand to the platform for this address.
QUrl urlForAddress(const QString &address);

using UrlHandler = std::function<bool(const QUrl &)>;
// Replaces the platform opener (tests); returns the handler it replaces. An empty handler
// puts the platform opener back (platform/Seam.h).
UrlHandler setUrlHandler(UrlHandler handler);

} // namespace platform
