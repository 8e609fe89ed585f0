#pragma once
// Where the program finds its files: the application directory and the Data directory
// beside it. Tests point the Data directory somewhere else.

#include <QString>

namespace platform {

// Directory of the executable, without a trailing separator.
QString applicationDir();
// Full path of the executable.
QString applicationFilePath();

// The Data directory, always ending in "/": the application directory followed by
// "/Data/" unless a test has set another one.
QString dataDir();
void setDataDir(const QString &directory); // empty restores the default

} // namespace platform
