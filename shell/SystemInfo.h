#pragma once
// Description of the running operating system for the About window: a name, a version,
// a build number and a service-pack (here: distribution) text.

#include <QString>
#include <cstdint>

struct OSVersionInfo
{
    int32_t PlatformId = 0;
    QString OSName;
    QString OSVersion;
    QString ServicePack;
    QString BuildNumber;
};

// Platform identifiers as the system reports them; Linux is a value of ours.
enum : int32_t {
    PlatformWin32s = 0,
    PlatformWindows = 1,
    PlatformWindowsNT = 2,
    PlatformLinux = 3,
};

// The version record that a system query returns.
struct SystemVersionRecord
{
    uint32_t MajorVersion = 0;
    uint32_t MinorVersion = 0;
    uint32_t BuildNumber = 0;
    int32_t PlatformId = 0;
    char CSDVersion[128] = {};
};

// Names of the old platform identifiers: 0 "Win32s"; 1 "Windows 95" (minor 0), "Windows ME"
// (minor 90) or "Windows 98"; 2 "Windows NT"; anything else "".
QString OSNameForPlatform(int32_t platformId, uint32_t minorVersion);

// Fills info from a version record: the name from the table above, "major.minor", the build
// as a decimal number, the service-pack text up to its first NUL (left unchanged when the
// text has no NUL, since its end is then unknown).
void FillOSVersionInfo(const SystemVersionRecord &record, OSVersionInfo &info);

// Fills info from the running system: on Linux the capitalised kernel type as the name, the
// kernel's major.minor as the version, its patch number as the build and the distribution's
// name in place of the service pack. Returns false and leaves info unchanged when the system
// cannot be asked.
bool GetOSVersionInfo(OSVersionInfo &info);

// "6.1.0-18-amd64" -> 6, 1, 0; missing parts are 0. False when no number leads the text.
bool ParseKernelVersion(const QString &text, uint32_t &major, uint32_t &minor, uint32_t &patch);
