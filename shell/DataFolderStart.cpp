/*
 * Builds this installation's candidate data folders, lets chooseDataFolder pick one, and installs
 * the chosen folder as the process data directory.
 */
#include "shell/DataFolderStart.h"

#include "platform/AppPaths.h"
#include "shell/Publisher.h"

#include <QStandardPaths>

platform::DataFolderPlaces installedDataFolderPlaces(const QString &explicitDir)
{
    const QString bin = platform::applicationDir();
    // The places go in field order: the explicit folder, Data beside the executable, the per-user
    // location, then the installed defaults.
    return {explicitDir, bin + QStringLiteral("/Data"),
            QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
            bin + QLatin1Char('/') + QString::fromLatin1(ProductVersion::DefaultDataFromBin)};
}

platform::DataFolderChoice startDataFolder(const QString &explicitDir)
{
    platform::DataFolderChoice choice = chooseDataFolder(installedDataFolderPlaces(explicitDir));
    // A folder marked unusable is returned uninstalled, so callers must check the flag.
    if (!choice.unusable)
        platform::useDataDir(choice.dir);
    return choice;
}
