#include "platform/AppPaths.h"

#include "platform/Seam.h"

#include <QCoreApplication>
#include <utility>

namespace platform {

namespace {
using DataDirSeam = Seam<struct DataDirSeamTag, QString()>;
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
    QString dir =
        DataDirSeam::isSet() ? DataDirSeam::call() : applicationDir() + QStringLiteral("/Data");
    if (!dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    return dir;
}

DataDirHandler setDataDirHandler(DataDirHandler handler)
{
    return DataDirSeam::replace(std::move(handler));
}

} // namespace platform
