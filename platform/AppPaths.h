#pragma once
// Where the program finds its files: the application directory and the Data directory (beside
// the executable, or the one start-up chose). Tests point the Data directory somewhere else.

#include <QString>
#include <functional>

namespace platform {

// Directory of the executable, without a trailing separator.
QString applicationDir();
// Full path of the executable.
QString applicationFilePath();

// The Data directory, always ending in "/": the folder start-up chose (useDataDir), else
// the application directory followed by "/Data/"; a handler names another one.
QString dataDir();

// The folder this run keeps its data in (platform/DataFolder), set once by main().
void useDataDir(const QString &dir);

// Names the Data directory in place of the one beside the executable (tests); returns the
// handler it replaces. An empty handler restores the default (platform/Seam.h).
using DataDirHandler = std::function<QString()>;
DataDirHandler setDataDirHandler(DataDirHandler handler);

} // namespace platform
