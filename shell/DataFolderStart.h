#pragma once
// This run's data folder, chosen (platform/DataFolder) from the places of this installation:
// the folder named on the command line, `Data` beside the executable, or the user's own
// folder (~/.local/share/<ProductName>/<ProgramName>), seeded from the installed defaults.

#include "platform/DataFolder.h"

// The places as this installation has them; QCoreApplication must exist and carry the names
// (main() sets them from shell/Publisher.h).
platform::DataFolderPlaces installedDataFolderPlaces(const QString &explicitDir);

// Chooses the folder and makes platform::dataDir() name it (unless it is unusable).
platform::DataFolderChoice startDataFolder(const QString &explicitDir);
