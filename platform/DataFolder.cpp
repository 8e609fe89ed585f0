#include "platform/DataFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {

namespace {

bool present(const QFileInfo &info)
{
    return info.exists() || info.isSymLink();
}

// Makes `dir` and its parents; the reason when that fails.
QString makeFolder(const QString &dir)
{
    const QFileInfo info(dir);
    if (present(info) && !info.isDir())
        return QStringLiteral("%1 is not a folder.").arg(dir);
    if (!info.isDir() && !QDir().mkpath(dir))
        return QStringLiteral("The folder %1 could not be created.").arg(dir);
    return {};
}

} // namespace

QStringList seedDataFolder(const QString &dir, const QString &defaultsDir)
{
    QStringList failed;
    const QFileInfoList defaults =
        QDir(defaultsDir).entryInfoList(QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &source : defaults) {
        const QString target = dir + QLatin1Char('/') + source.fileName();
        if (present(QFileInfo(target)))
            continue;
        // QFile::copy writes a temporary file and renames it: no half file is ever left, and
        // it refuses to replace a file that appeared meanwhile.
        if (!QFile::copy(source.filePath(), target)) {
            failed.append(source.fileName());
            continue;
        }
        // Installed files are read-only for users; the user's copy is theirs to change.
        QFile::setPermissions(target,
                              QFile::permissions(target) | QFile::WriteOwner | QFile::ReadOwner);
    }
    return failed;
}

DataFolderChoice chooseDataFolder(const DataFolderPlaces &places)
{
    DataFolderChoice choice;
    if (!places.explicitDir.isEmpty()) {
        choice.kind = DataFolderChoice::Kind::Explicit;
        choice.dir = QDir::cleanPath(QFileInfo(places.explicitDir).absoluteFilePath());
        choice.problem = makeFolder(choice.dir);
        choice.unusable = !choice.problem.isEmpty();
    } else if (present(QFileInfo(places.portableDir))) {
        choice.kind = DataFolderChoice::Kind::Portable;
        choice.dir = QDir::cleanPath(QFileInfo(places.portableDir).absoluteFilePath());
        return choice; // the build placed its files; a damaged folder is reported later
    } else {
        choice.kind = DataFolderChoice::Kind::PerUser;
        choice.dir = QDir::cleanPath(places.perUserDir);
        choice.problem = choice.dir.isEmpty()
                             ? QStringLiteral("There is no folder for your own files (HOME).")
                             : makeFolder(choice.dir);
        if (!choice.problem.isEmpty())
            choice.problem += QStringLiteral(" The program runs without its data files and "
                                             "cannot save your settings or antennas.");
    }
    if (choice.problem.isEmpty())
        seedDataFolder(choice.dir, places.defaultsDir);
    return choice;
}

} // namespace platform
