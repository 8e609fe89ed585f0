#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &dataDirOverride()
{
    static QString value;
    return value;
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
    QString dir = dataDirOverride();
    if (dir.isEmpty())
        dir = applicationDir() + QStringLiteral("/Data");
    if (!dir.endsWith(QLatin1Char('/')))
        dir.append(QLatin1Char('/'));
    return dir;
}

void setDataDir(const QString &directory)
{
    dataDirOverride() = directory;
}

} // namespace platform
