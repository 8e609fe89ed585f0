/*
 * Fills the About window's OSVersionInfo, either from an old-style version record through a table
 * of platform names, or from the running kernel as reported by QSysInfo. ParseKernelVersion splits
 * the leading dotted numbers of the kernel version for GetOSVersionInfo.
 */
#include "shell/SystemInfo.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <cstring>

QString OSNameForPlatform(int32_t platformId, uint32_t minorVersion)
{
    switch (platformId) {
    case PlatformWin32s:
        return QStringLiteral("Win32s");
    case PlatformWindows:
        // Platform 1 is told apart by its minor version alone. Any minor other than 0 or 90 is
        // named Windows 98.
        if (minorVersion == 0)
            return QStringLiteral("Windows 95");
        if (minorVersion == 90)
            return QStringLiteral("Windows ME");
        return QStringLiteral("Windows 98");
    case PlatformWindowsNT:
        return QStringLiteral("Windows NT");
    default:
        return QString();
    }
}

void FillOSVersionInfo(const SystemVersionRecord &record, OSVersionInfo &info)
{
    info.PlatformId = record.PlatformId;
    info.OSName = OSNameForPlatform(record.PlatformId, record.MinorVersion);
    // Every field except ServicePack is overwritten, so a record with no NUL leaves whatever
    // ServicePack held before.
    info.OSVersion = QString::number(record.MajorVersion) + QLatin1Char('.') +
                     QString::number(record.MinorVersion);
    info.BuildNumber = QString::number(record.BuildNumber);
    // The search is bounded by the array size, so an unterminated CSDVersion is never read past
    // its 128 bytes.
    const void *nul = std::memchr(record.CSDVersion, 0, sizeof record.CSDVersion);
    if (nul) {
        const auto length = static_cast<const char *>(nul) - record.CSDVersion;
        // Each byte becomes one character, as Latin-1.
        info.ServicePack = QString::fromLatin1(record.CSDVersion, length);
    }
}

bool ParseKernelVersion(const QString &text, uint32_t &major, uint32_t &minor, uint32_t &patch)
{
    // Built once and reused. Anchored at the start, it allows leading blanks and stops after at
    // most three dot-separated numbers, so a suffix such as "-18-amd64" is ignored.
    static const QRegularExpression pattern(
        QStringLiteral("^\\s*(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return false;
    major = match.captured(1).toUInt();
    // A group that did not match yields an empty string, and toUInt of that is 0. For example, "5"
    // gives 5, 0, 0.
    minor = match.captured(2).toUInt();
    patch = match.captured(3).toUInt();
    return true;
}

bool GetOSVersionInfo(OSVersionInfo &info)
{
    const QString kernelType = QSysInfo::kernelType();
    uint32_t major = 0, minor = 0, patch = 0;
    if (kernelType.isEmpty() || !ParseKernelVersion(QSysInfo::kernelVersion(), major, minor, patch))
        return false;
    info.PlatformId = PlatformLinux;
    // Upper-cases only the first character, so "linux" becomes "Linux".
    info.OSName = kernelType.left(1).toUpper() + kernelType.mid(1);
    info.OSVersion = QString::number(major) + QLatin1Char('.') + QString::number(minor);
    info.BuildNumber = QString::number(patch);
    info.ServicePack = QSysInfo::prettyProductName();
    return true;
}
