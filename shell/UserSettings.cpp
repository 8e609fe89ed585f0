/*
 * Reads and writes values in the INI-style settings file, going through ReadIniString and
 * WriteIniString, which cap text lengths. The six user fields are reached through a table of keys
 * and pointers to members, so LoadUserSetting and SaveUserSetting share one lookup. The two system
 * flags are parsed by SettingFlagValue. Every write goes through writeSetting, which reports a
 * failure with a message box.
 */
#include "shell/UserSettings.h"

#include "platform/AppPaths.h"
#include "platform/MessageBox.h"
#include "platform/Numbers.h"
#include "shell/IniFile.h"
#include "shell/Publisher.h"

#include <QDir>

// Holds zeros from its member initialisers until LoadUserSetting fills a field.
UserSettingsRecord CurrentSettings;

namespace {

constexpr int MaxIniText = 255;
// The profile reader copies into a 255-character buffer that keeps one place for its end
// mark, so a longer value comes back cut to this length.
constexpr int MaxIniRead = MaxIniText - 1;

const QString SystemSection = QStringLiteral("SYSTEM-SECTION");
const QString UserSection = QStringLiteral("USER-SECTION");

// Pairs an INI key with the CurrentSettings field it is stored in.
struct UserField
{
    const char *key;
    int16_t UserSettingsRecord::*field;
};

const UserField *userField(int16_t key)
{
    static const UserField fields[] = {
        {"Antenna", &UserSettingsRecord::Antenna},   {"Band", &UserSettingsRecord::Band},
        {"FWDPower", &UserSettingsRecord::FWDPower}, {"FWDSlug", &UserSettingsRecord::FWDSlug},
        {"REFPower", &UserSettingsRecord::REFPower}, {"REFSlug", &UserSettingsRecord::REFSlug},
    };
    // The index is key - keyAntenna, so the table must list the fields in the enum's order, from 1
    // to 6.
    if (key < keyAntenna || key > keyREFSlug)
        return nullptr;
    return &fields[key - keyAntenna];
}

// Told once per run and settings file: the program goes on without saving, and a box at
// every slider step would make it unusable.
void reportUnsavedSettings(const QString &file)
{
    // Remembers only the most recently reported file. A failure on a different file is reported,
    // and so is a later one on the first file again.
    static QString reported;
    if (reported == file)
        return;
    reported = file;
    platform::messageBox(
        QStringLiteral("Your settings could not be saved to \"%1\". The antenna, band, "
                       "elements and power you choose will not be kept for the next start "
                       "until that file can be written (or, while it is missing, created in "
                       "its folder).")
            .arg(QDir::toNativeSeparators(file)),
        QStringLiteral("Settings Not Saved"), platform::MessageButtons::Ok);
}

bool writeSetting(const QString &section, const QString &key, const QString &value)
{
    // The path is rebuilt on each write.
    const QString file = SettingsFileName();
    if (WriteIniString(section, key, value, file) != 0)
        return true;
    reportUnsavedSettings(file);
    return false;
}

bool readSystemFlag(const QString &key)
{
    return SettingFlagValue(ReadIniString(SystemSection, key, SettingsFileName()));
}

} // namespace

QString SettingsFileName()
{
    return platform::dataDir() + QStringLiteral("EMULATOR.QVD");
}

QString ReadIniString(const QString &section, const QString &key, const QString &file)
{
    // Values longer than 254 characters come back cut to 254.
    return IniFile(file).readString(section, key).left(MaxIniRead);
}

int WriteIniString(const QString &section, const QString &key, const QString &value,
                   const QString &file)
{
    // The limit is checked before any file access, so an oversized value writes nothing.
    if (key.size() > MaxIniText || value.size() > MaxIniText) {
        platform::messageBox(
            QStringLiteral("Can't write more than ") + QString::number(MaxIniText) +
                QStringLiteral(" characters for key or value."),
            QString::fromLatin1(Publisher::ProductName), platform::MessageButtons::Ok);
        return 0;
    }
    return IniFile(file).writeString(section, key, value) ? 1 : 0;
}

void LoadUserSetting(int16_t key)
{
    const UserField *f = userField(key);
    if (!f)
        return;
    const QString text = ReadIniString(UserSection, QLatin1String(f->key), SettingsFileName());
    // The field is overwritten even when the key is missing, so a missing key resets it to 0.
    CurrentSettings.*(f->field) = platform::parseInt16(text).value_or(0);
}

bool SaveUserSetting(int16_t key)
{
    const UserField *f = userField(key);
    if (!f)
        return false;
    return writeSetting(UserSection, QLatin1String(f->key),
                        QString::number(CurrentSettings.*(f->field)));
}

bool IsFirstRun()
{
    const QString key = QStringLiteral("FirstRun");
    const bool firstRun = readSystemFlag(key);
    if (firstRun)
        writeSetting(SystemSection, key, QStringLiteral("0"));
    return firstRun;
}

bool IsConfigured(int16_t MarkConfigured)
{
    const QString key = QStringLiteral("Configured");
    const bool configured = readSystemFlag(key);
    if (MarkConfigured != 0 && !configured)
        writeSetting(SystemSection, key, QStringLiteral("1"));
    return configured;
}

bool SettingFlagValue(QStringView text)
{
    // Surrounding blanks are ignored. The word checks come first, and only then is the text read
    // as a decimal number, so " 2.5 " is true and "0.0" is false.
    const QStringView t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = platform::parseDecimal(t);
    return number && *number != 0.0;
}
