/*
 * Answers where the application and its Data directory are. The Data directory comes from an
 * installed handler if there is one, else from the folder useDataDir stored, else from "Data"
 * beside the executable.
 */
#include "platform/AppPaths.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <utility>

namespace platform {

namespace {
using DataDirSeam = Seam<struct DataDirSeamTag, QString()>;

QString &chosenDataDir()
{
    // A function-local static exists before its first use, whatever the order of static
    // initialisation.
    static QString dir;
    return dir;
}
} // namespace

QString applicationDir()
{
    return QCoreApplication::applicationDirPath();
}

QString applicationFilePath()
{
    return QCoreApplication::applicationFilePath();
}

QString dataDir()
{
    QString dir = DataDirSeam::isSet()         ? DataDirSeam::call()
                  : !chosenDataDir().isEmpty() ? chosenDataDir()
                                               : applicationDir() + QStringLiteral("/Data");
    // Adds the trailing slash only when missing: "/x/Data" and "/x/Data/" both give "/x/Data/".
    if (!dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    return dir;
}

void useDataDir(const QString &dir)
{
    chosenDataDir() = dir;
}

DataDirHandler setDataDirHandler(DataDirHandler handler)
{
    return DataDirSeam::replace(std::move(handler));
}

} // namespace platform
