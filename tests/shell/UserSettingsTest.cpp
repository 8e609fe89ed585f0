/*
 * Tests the user settings store against a temporary data directory, checking both the global
 * CurrentSettings record and the exact bytes of the settings file. Each test creates a
 * TempDataDir, which points the program's data directory at a fresh folder and, unless told
 * otherwise, copies in the shipped default files. The test then calls LoadUserSetting,
 * SaveUserSetting, IsConfigured and IsFirstRun. Message boxes are recorded by MessageBoxAnswers
 * where a test expects them; any other box fails the test through the handler set in the test
 * main.
 */
#include "shell/UserSettings.h"

#include "platform/AppPaths.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <utility>

using testing_support::MessageBoxAnswers;
using testing_support::ReadOnlyFolder;
using testing_support::TempDataDir;

namespace {

// File name of the settings file inside the data directory; the first test checks that
// SettingsFileName() is the data directory followed by this name.
const QString Settings = QStringLiteral("EMULATOR.QVD");
const QString System = QStringLiteral("SYSTEM-SECTION");
const QString User = QStringLiteral("USER-SECTION");

// Reads one raw string from whichever settings file the program currently resolves, so it follows
// the data directory installed by the active TempDataDir or override.
QString settingsValue(const QString &section, const QString &key)
{
    return ReadIniString(section, key, SettingsFileName());
}

class UserSettingsTest : public ::testing::Test
{
protected:
    // CurrentSettings is one global shared by every test, so it is cleared on both sides to keep
    // one test's values from leaking into the next.
    void SetUp() override { CurrentSettings = UserSettingsRecord{}; }
    void TearDown() override { CurrentSettings = UserSettingsRecord{}; }
};

} // namespace

TEST_F(UserSettingsTest, ShippedFileIsAFirstRunWithEverythingZero)
{
    TempDataDir dir;
    EXPECT_EQ(SettingsFileName(), platform::dataDir() + Settings);
    // Every field starts nonzero, so a load that left a field untouched would fail instead of
    // passing by chance.
    CurrentSettings = {11, 12, 13, 14, 15, 16};
    // Loads each key from keyAntenna through keyREFSlug, the range covering all six fields.
    for (int16_t key = keyAntenna; key <= keyREFSlug; ++key)
        LoadUserSetting(key);
    EXPECT_EQ(CurrentSettings.Antenna, 0);
    EXPECT_EQ(CurrentSettings.Band, 0);
    EXPECT_EQ(CurrentSettings.FWDPower, 0);
    EXPECT_EQ(CurrentSettings.FWDSlug, 0);
    EXPECT_EQ(CurrentSettings.REFPower, 0);
    EXPECT_EQ(CurrentSettings.REFSlug, 0);
    // Each of the six keys is really in the file, not merely missing and read as 0.
    for (const char *key : {"Antenna", "Band", "FWDPower", "FWDSlug", "REFPower", "REFSlug"})
        EXPECT_EQ(settingsValue(User, QLatin1String(key)), QStringLiteral("0")) << key;
    // Passing 0 only reads the flag, so this check leaves the file unchanged.
    EXPECT_FALSE(IsConfigured(0));
    EXPECT_TRUE(IsFirstRun());
}

TEST_F(UserSettingsTest, FirstRunIsReportedOnceAndCleared)
{
    TempDataDir dir;
    const QByteArray shipped = dir.read(Settings);
    // The first call reports the flag and rewrites FirstRun=1 to FirstRun=0 in place; every other
    // byte, CRLF line ends included, must stay as shipped.
    EXPECT_TRUE(IsFirstRun());
    QByteArray expected = shipped;
    expected.replace("FirstRun=1", "FirstRun=0");
    EXPECT_EQ(dir.read(Settings), expected);
    // Later calls report false and leave the file exactly as after the first rewrite.
    EXPECT_FALSE(IsFirstRun());
    EXPECT_FALSE(IsFirstRun());
    EXPECT_EQ(dir.read(Settings), expected);
}

TEST_F(UserSettingsTest, ConfiguredIsMarkedOnlyWhenAskedAndReportedFromTheNextCall)
{
    TempDataDir dir;
    const QByteArray shipped = dir.read(Settings);
    // An argument of 0 only reads: the shipped file is not touched.
    EXPECT_FALSE(IsConfigured(0));
    EXPECT_EQ(dir.read(Settings), shipped);

    // A nonzero argument writes Configured=1 but still returns the state read before writing, so
    // the change shows only from the next call.
    EXPECT_FALSE(IsConfigured(1));
    QByteArray marked = shipped;
    marked.replace("Configured=0", "Configured=1");
    EXPECT_EQ(dir.read(Settings), marked);
    EXPECT_TRUE(IsConfigured(1));
    EXPECT_TRUE(IsConfigured(0));

    // Already configured: nothing is written, so a flag spelled as a word stays as it is.
    dir.write(Settings, "[SYSTEM-SECTION]\r\nConfigured=True\r\n");
    EXPECT_TRUE(IsConfigured(-5));
    EXPECT_EQ(dir.read(Settings), QByteArray("[SYSTEM-SECTION]\r\nConfigured=True\r\n"));
}

TEST_F(UserSettingsTest, FlagTexts)
{
    const struct Case
    {
        const char *text;
        bool value;
    } cases[] = {
        {"0", false},     {"1", true},      {"-1", true},   {"2", true},    {" 1 ", true},
        {"0.0", false},   {"0.5", true},    {"true", true}, {"TRUE", true}, {"True", true},
        {"false", false}, {"False", false}, {"", false},    {"abc", false}, {"yes", false},
        {"1e3", false},   {"1,5", false},
    };
    // Numbers count as true when nonzero, with surrounding spaces allowed, and so does the word
    // true in any letter case; other words, exponent forms and comma decimals read as false.
    for (const Case &c : cases)
        EXPECT_EQ(SettingFlagValue(QString::fromLatin1(c.text)), c.value) << c.text;

    // The same texts as the settings file holds them.
    TempDataDir dir(false);
    for (const Case &c : cases) {
        // The section is written in a different letter case and the key has spaces around the
        // equals sign, so each case also checks that lookup ignores case and that the value is
        // trimmed.
        dir.write(Settings, QByteArray("[System-Section]\r\nconfigured = ") + c.text + "\r\n");
        EXPECT_EQ(IsConfigured(0), c.value) << c.text;
    }
}

TEST_F(UserSettingsTest, MissingFileOrSectionReadsUnconfiguredAndNotFirstRun)
{
    // Without defaults there is no settings file, so both queries read false and neither of them
    // creates the file.
    TempDataDir dir(false);
    EXPECT_FALSE(IsConfigured(0));
    EXPECT_FALSE(IsFirstRun());
    EXPECT_FALSE(QFile::exists(dir.file(Settings)));
    // A file holding only the user section still lacks both system flags, which read as false.
    dir.write(Settings, "[USER-SECTION]\r\nAntenna=1\r\n");
    EXPECT_FALSE(IsFirstRun());
    EXPECT_FALSE(IsConfigured(0));
}

TEST_F(UserSettingsTest, LoadConvertsTextTo16BitOrZero)
{
    const struct Case
    {
        const char *text;
        int16_t value;
    } cases[] = {
        {"12", 12},
        {"-1", -1},
        {"0", 0},
        {" 7 ", 7},
        {"007", 7},
        {"32767", 32767},
        {"-32768", -32768},
        {"", 0},
        {"abc", 0},
        {"1e9", 0},
        {"40000", 0},
        {"32768", 0},
        {"-32769", 0},
        {"1.5", 0},
        {"12abc", 0},
        {"99999999999999999999", 0},
        // As other profile readers take them: in quotes, or with a Ctrl-Z after them.
        {"\"12\"", 12},
        {"'-3'", -3},
        {"12\x1A", 12},
    };
    TempDataDir dir(false);
    // Each case rewrites the file and seeds FWDSlug with 555. Values outside -32768..32767, such
    // as 40000 or 32768, and any text that is not a whole decimal number load as 0 rather than
    // being truncated.
    for (const Case &c : cases) {
        dir.write(Settings, QByteArray("[USER-SECTION]\r\nFWDSlug=") + c.text + "\r\n");
        CurrentSettings.FWDSlug = 555;
        LoadUserSetting(keyFWDSlug);
        EXPECT_EQ(CurrentSettings.FWDSlug, c.value) << c.text;
    }

    // A missing key or file reads as 0.
    CurrentSettings.REFSlug = 555;
    LoadUserSetting(keyREFSlug);
    EXPECT_EQ(CurrentSettings.REFSlug, 0);
    // With the whole file gone, a load still yields 0.
    dir.remove(Settings);
    CurrentSettings.Band = 555;
    LoadUserSetting(keyBand);
    EXPECT_EQ(CurrentSettings.Band, 0);
}

TEST_F(UserSettingsTest, EachKeySavesAndLoadsItsOwnField)
{
    TempDataDir dir;
    const struct Case
    {
        int16_t key;
        const char *name;
        // Member pointer tying each key to its field, so one loop can set and check any of the
        // six.
        int16_t UserSettingsRecord::*field;
        int16_t value;
    } cases[] = {
        {keyAntenna, "Antenna", &UserSettingsRecord::Antenna, -1},
        {keyBand, "Band", &UserSettingsRecord::Band, 35},
        {keyFWDPower, "FWDPower", &UserSettingsRecord::FWDPower, 37},
        {keyFWDSlug, "FWDSlug", &UserSettingsRecord::FWDSlug, 59},
        {keyREFPower, "REFPower", &UserSettingsRecord::REFPower, 32767},
        {keyREFSlug, "REFSlug", &UserSettingsRecord::REFSlug, -32768},
    };
    // Saves each key right after setting its field and reads the raw text back, so a key saved
    // under another key's name fails. -1, 32767 and -32768 check that the full signed 16-bit range
    // is written as signed decimal.
    for (const Case &c : cases) {
        CurrentSettings.*c.field = c.value;
        EXPECT_TRUE(SaveUserSetting(c.key)) << c.name;
        EXPECT_EQ(settingsValue(User, QLatin1String(c.name)), QString::number(c.value)) << c.name;
    }
    const QByteArray saved = dir.read(Settings);
    // Saved lines keep CRLF endings and have no spaces around the equals sign.
    EXPECT_TRUE(saved.contains("\r\nAntenna=-1\r\n"));
    EXPECT_TRUE(saved.contains("\r\nFWDPower=37\r\n"));

    // Clearing the record before loading shows that the values come back from the file.
    CurrentSettings = UserSettingsRecord{};
    for (const Case &c : cases) {
        LoadUserSetting(c.key);
        EXPECT_EQ(CurrentSettings.*c.field, c.value) << c.name;
    }
}

TEST_F(UserSettingsTest, KeysOutsideOneToSixDoNothing)
{
    TempDataDir dir;
    const QByteArray shipped = dir.read(Settings);
    CurrentSettings = {1, 2, 3, 4, 5, 6};
    // 0 and 7 sit just outside the key range, alongside a negative key and the largest int16_t.
    // For each, save must return false, and neither save nor load may change the file or any
    // field.
    for (int16_t key : {0, 7, -1, 32767}) {
        EXPECT_FALSE(SaveUserSetting(key)) << key;
        LoadUserSetting(key);
    }
    EXPECT_EQ(dir.read(Settings), shipped);
    EXPECT_EQ(CurrentSettings.Antenna, 1);
    EXPECT_EQ(CurrentSettings.REFSlug, 6);
}

TEST_F(UserSettingsTest, LengthLimitsOfReadAndWrite)
{
    TempDataDir dir(false);
    const QString file = dir.file(QStringLiteral("limits.ini"));
    const QString v255(255, QLatin1Char('v'));
    const QString v256(256, QLatin1Char('v'));
    const QString k256(256, QLatin1Char('k'));

    // 255 characters still go through, without a message.
    EXPECT_NE(WriteIniString(QStringLiteral("S"), QStringLiteral("K"), v255, file), 0);
    EXPECT_EQ(ReadIniString(QStringLiteral("S"), QStringLiteral("K"), file), v255.left(254));
    const QByteArray before = dir.read(QStringLiteral("limits.ini"));

    // From here on, every message box is recorded and answered, so the expected length error does
    // not fail the test.
    MessageBoxAnswers answers;
    // One character more is refused with a message stating the 255-character limit, and nothing is
    // written.
    EXPECT_EQ(WriteIniString(QStringLiteral("S"), QStringLiteral("K"), v256, file), 0);
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QStringLiteral("Can't write more than 255 characters for key or value."));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Ostrel"));
    EXPECT_EQ(answers.requests()[0].buttons, platform::MessageButtons::Ok);
    // The same limit applies to the key and shows a second message.
    EXPECT_EQ(WriteIniString(QStringLiteral("S"), k256, QStringLiteral("1"), file), 0);
    EXPECT_EQ(answers.requests().size(), 2u);
    EXPECT_EQ(dir.read(QStringLiteral("limits.ini")), before);

    const struct Case
    {
        int length;
        int read;
    } cases[] = {{0, 0}, {1, 1}, {254, 254}, {255, 254}, {300, 254}};
    for (const Case &c : cases) {
        QString value;
        for (int i = 0; i < c.length; ++i)
            value.append(QLatin1Char(char('a' + i % 26)));
        dir.write(QStringLiteral("limits.ini"), "[S]\r\nK=  " + value.toLatin1() + "  \r\n");
        EXPECT_EQ(ReadIniString(QStringLiteral("S"), QStringLiteral("K"), file), value.left(c.read))
            << c.length;
    }
}

// Requires exactly one message, titled Settings Not Saved, with an OK button and a text that
// includes the settings file path.
void expectUnsavedSettingsReported(const MessageBoxAnswers &answers)
{
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Settings Not Saved"));
    EXPECT_TRUE(answers.requests()[0].text.contains(SettingsFileName()))
        << answers.requests()[0].text.toStdString();
    EXPECT_EQ(answers.requests()[0].buttons, platform::MessageButtons::Ok);
}

TEST_F(UserSettingsTest, FailedWriteIsReportedOnceAndKeepsTheValueInMemory)
{
    TempDataDir dir;
    MessageBoxAnswers answers;
    // No Data directory at all: nothing can be written, not even by root.
    const testing_support::ScopedOverride missing(
        &platform::setDataDirHandler, [&dir] { return dir.path() + QStringLiteral("Missing/"); });
    // The save fails, but the value stays in CurrentSettings.
    CurrentSettings.FWDPower = 37;
    EXPECT_FALSE(SaveUserSetting(keyFWDPower));
    EXPECT_EQ(CurrentSettings.FWDPower, 37);
    expectUnsavedSettingsReported(answers);
    // Later failures, of another save and of the writes inside IsConfigured and IsFirstRun, add no
    // further message in this test.
    EXPECT_FALSE(SaveUserSetting(keyREFPower));
    EXPECT_FALSE(IsConfigured(1));
    EXPECT_FALSE(IsFirstRun());
    EXPECT_EQ(answers.requests().size(), 1u);
    // None of the failed writes creates the missing directory.
    EXPECT_FALSE(QDir(dir.path() + QStringLiteral("Missing")).exists());
    // The generic write of any file reports nothing of its own.
    EXPECT_EQ(WriteIniString(User, QStringLiteral("Band"), QStringLiteral("1"), SettingsFileName()),
              0);
    EXPECT_EQ(answers.requests().size(), 1u);
}

TEST_F(UserSettingsTest, ReadOnlySettingsFileIsLeftAloneAndReported)
{
    // Root could write the read-only file anyway, so the test must run as an ordinary user.
    OSTREL_RUN_UNPRIVILEGED();
    TempDataDir dir;
    MessageBoxAnswers answers;
    const QByteArray shipped = dir.read(Settings);
    QFile::setPermissions(dir.file(Settings), QFile::ReadOwner);
    CurrentSettings.Band = 4;
    EXPECT_FALSE(SaveUserSetting(keyBand));
    // The flag is still reported because the file reads FirstRun=1.
    EXPECT_TRUE(IsFirstRun());
    EXPECT_TRUE(IsFirstRun()); // the clearing write failed, so the flag is still set
    expectUnsavedSettingsReported(answers);
    QFile::setPermissions(dir.file(Settings), QFile::ReadOwner | QFile::WriteOwner);
    // The file matches the shipped copy: none of the failed writes changed a byte.
    EXPECT_EQ(dir.read(Settings), shipped);
}

// Data folder read-only, settings file writable: the file is written in place, in full.
TEST_F(UserSettingsTest, SettingsAreSavedWhenOnlyTheFileIsWritable)
{
    OSTREL_RUN_UNPRIVILEGED();
    TempDataDir dir;
    const QByteArray shipped = dir.read(Settings);
    // The folder loses write permission while the file keeps it, so nothing can be created beside
    // the file; the guard restores owner write when it goes out of scope.
    const ReadOnlyFolder folder(dir.path());
    CurrentSettings.FWDPower = 37;
    CurrentSettings.Band = 12;
    EXPECT_TRUE(SaveUserSetting(keyFWDPower));
    EXPECT_TRUE(SaveUserSetting(keyBand));
    // The call returns false yet writes Configured=1, as checked below.
    EXPECT_FALSE(IsConfigured(1));
    EXPECT_TRUE(IsFirstRun());
    // All four changes show up in the one file, rewritten in place.
    QByteArray expected = shipped;
    expected.replace("FWDPower=0", "FWDPower=37")
        .replace("Band=0", "Band=12")
        .replace("Configured=0", "Configured=1")
        .replace("FirstRun=1", "FirstRun=0");
    EXPECT_EQ(dir.read(Settings), expected);
    // The folder holds exactly the shipped file names, hidden entries included, so no temporary or
    // backup file is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QDir(QStringLiteral(OSTREL_DEFAULT_DATA)).entryList(QDir::Files));
}
