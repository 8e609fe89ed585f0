#pragma once
// Which folder a run keeps its data files in, decided once at start-up:
//  1. a folder named on the command line (created when missing),
//  2. else the portable folder: `Data` beside the executable, whenever there is one (the
//     program's own messages then tell about a read-only or damaged one: switching silently
//     to another folder would hide the user's antennas and settings),
//  3. else the per-user folder, created on the first start.
// A created or chosen folder is seeded with the default files of an installed program, each
// copied only when absent, so a file a user has is never overwritten.

#include <QString>
#include <QStringList>

namespace platform {

struct DataFolderPlaces
{
    QString explicitDir; // named on the command line; empty when not
    QString portableDir; // `Data` beside the executable
    QString perUserDir;  // the user's application data folder
    QString defaultsDir; // the installed default files (may be missing)
};

struct DataFolderChoice
{
    enum class Kind { Explicit, Portable, PerUser };
    Kind kind = Kind::Portable;
    QString dir;     // the folder to use, absolute, without a trailing separator
    QString problem; // what went wrong, for the user; empty when nothing did
    // The folder named on the command line cannot be used: the run should end.
    bool unusable = false;
};

DataFolderChoice chooseDataFolder(const DataFolderPlaces &places);

// Copies each file of `defaultsDir` that `dir` lacks (a dangling link counts as present);
// returns the names that could not be copied. A missing `defaultsDir` copies nothing.
QStringList seedDataFolder(const QString &dir, const QString &defaultsDir);

} // namespace platform
