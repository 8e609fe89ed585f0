#pragma once
// The user's last choices and two program-wide flags, kept in the settings file
// EMULATOR.QVD of the Data directory. Every value goes to the file the moment it changes;
// the whole set is read once at start-up. CurrentSettings is the one copy in memory. The
// first write of the settings file that fails is told to the user (a message box "Settings
// Not Saved" naming the file), later ones of the same file are not, so a run says it once;
// the program goes on with the values in memory.

#include <QString>
#include <QStringView>
#include <cstdint>

struct UserSettingsRecord
{
    int16_t Antenna = 0, Band = 0, FWDPower = 0, FWDSlug = 0, REFPower = 0, REFSlug = 0;
};

extern UserSettingsRecord CurrentSettings;

enum UserSettingKey : int16_t {
    keyAntenna = 1,
    keyBand = 2,
    keyFWDPower = 3,
    keyFWDSlug = 4,
    keyREFPower = 5,
    keyREFSlug = 6
};

// Full path of the settings file, built afresh on every call.
QString SettingsFileName();

// The value of the key, at most 254 characters, or "" when the file, the section or the
// key is missing.
QString ReadIniString(const QString &section, const QString &key, const QString &file);

// Non-zero when the key was written. A key or value longer than 255 characters is refused
// with a message and nothing is written.
int WriteIniString(const QString &section, const QString &key, const QString &value,
                   const QString &file);

// Reads one "USER-SECTION" key into its CurrentSettings field; text that is not a 16-bit
// whole number reads as 0. Keys outside 1..6 do nothing.
void LoadUserSetting(int16_t key);

// Writes one CurrentSettings field to its key; false for keys outside 1..6 or a failed write
// (the first failed write of the run is reported, see above).
bool SaveUserSetting(int16_t key);

// True on the first start only: the first call that finds the flag set clears it.
bool IsFirstRun();

// Whether the program was configured before this call; a non-zero MarkConfigured marks it
// configured from now on (the marking call itself still answers false).
bool IsConfigured(int16_t MarkConfigured);

// Text of a stored flag: "0" false, any other number true, the words True and False in any
// letter case; anything else (missing, empty, other words) false.
bool SettingFlagValue(QStringView text);
