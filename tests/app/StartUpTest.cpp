// The start-up sequence on a temporary Data directory: what is restored, when, and how the
// panel copes with damaged files.

#include "app/MeterPanel.h"
#include "meter/ui/ElementSocket.h"
#include "meter/ui/MeterFace.h"
#include "meter/ui/PowerSlider.h"
#include "meter/ui/StorageCaseImage.h"
#include "platform/AppPaths.h"
#include "records/ui/ChoiceComboBox.h"
#include "tests/app/StartedPanel.h"

#include "shell/UserSettings.h"
#include "tests/support/TestSupport.h"
#include <QPushButton>

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

using testing_support::MessageBoxAnswers;
using testing_support::TempDataDir;

namespace {

// Builds the settings file with CRLF line ends: the system section header, the system lines, then
// the user section header and the user lines exactly as given. Nothing is added after the user
// part, so callers end it with CRLF themselves. For example, settingsFile("A=1", "B=2") gives
// "[SYSTEM-SECTION]\r\nA=1\r\n[USER-SECTION]\r\nB=2".
QByteArray settingsFile(const char *system, const char *user)
{
    return QByteArray("[SYSTEM-SECTION]\r\n") + system + "\r\n[USER-SECTION]\r\n" + user;
}

// The panel started on a settings file with these lines in its two sections.
std::unique_ptr<MeterPanel> startWithSettings(const TempDataDir &data, const char *system,
                                              const char *user)
{
    // The file goes in before startPanel, because the restored state is checked as soon as
    // Form_Load has returned.
    data.write(QStringLiteral("EMULATOR.QVD"), settingsFile(system, user));
    return startPanel();
}

// Joins the three texts with '|', so a blank set reads "||" and a failure message shows all three
// labels at once.
QString labels(const std::array<QLabel *, 3> &l)
{
    return l[0]->text() + QLatin1Char('|') + l[1]->text() + QLatin1Char('|') + l[2]->text();
}

} // namespace

// With no settings file written by the test, nothing is restored and both sliders keep a maximum
// of 0. Starting must still leave FirstRun=0 in the file.
TEST(StartUpTest, FirstRunRestoresNothingAndClearsTheFlag)
{
    TempDataDir data;
    auto panel = startPanel();
    EXPECT_TRUE(labels(panel->lblFwdSlug) == QStringLiteral("||"));
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 0);
    EXPECT_EQ(panel->HScrollREFPower->maximum(), 0);
    EXPECT_EQ(panel->Picture1[0]->toolTip(),
              QStringLiteral("Drag & Drop the FWD Power Element here"));
    EXPECT_EQ(panel->Picture1[1]->toolTip(),
              QStringLiteral("Drag & Drop the REF Power Element here"));
    EXPECT_FALSE(panel->cmdAddEntry->isEnabled());
    EXPECT_EQ(panel->face(0)->needleAngle(), -51.5);
    EXPECT_EQ(ReadIniString(QStringLiteral("SYSTEM-SECTION"), QStringLiteral("FirstRun"),
                            SettingsFileName()),
              QStringLiteral("0"));
    EXPECT_GT(panel->cboAntenna->count(), 0);
}

TEST(StartUpTest, ConfiguredLaterRunBringsBackTheUsersChoices)
{
    TempDataDir data;
    // The names are listed unsorted. Antenna=1 below selects index 1 of the sorted list (Beam,
    // Dipole, Vertical), which is why Dipole is expected further down.
    data.write(QStringLiteral("ANTENNAS.QVD"), "Dipole\r\nBeam\r\nVertical\r\n");
    auto panel = startWithSettings(data, "FirstRun=0\r\nConfigured=1",
                                   "Antenna=1\r\nBand=11\r\nFWDPower=80\r\nFWDSlug=35\r\n"
                                   "REFPower=20\r\nREFSlug=36\r\n");
    // 100C forward at 80 W, 50C reflected at 10 W.
    EXPECT_EQ(labels(panel->lblFwdSlug), QStringLiteral("100C|100-250 MHz|100 Watts"));
    // The reflected slider value 20 with SocketScale 2 shows as 10 W, and that 10 W is the figure
    // the SWR uses.
    EXPECT_EQ(labels(panel->lblRefSlug), QStringLiteral("50C|100-250 MHz|50 Watts"));
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 100);
    EXPECT_EQ(panel->HScrollFWDPower->value(), 80);
    EXPECT_EQ(panel->HScrollREFPower->value(), 20);
    EXPECT_EQ(panel->lblFwdPower->text(), QStringLiteral("80 Watts-->"));
    EXPECT_EQ(panel->lblRefPower->text(), QStringLiteral("<--10 Watts"));
    EXPECT_EQ(panel->SocketElement[0], 35);
    EXPECT_EQ(panel->SocketScale[1], 2);
    // SWR of 80 W forward and 10 W reflected: (1 + sqrt(1/8)) / (1 - sqrt(1/8)) = 2.094.
    EXPECT_EQ(panel->lblVSWR->text(), QStringLiteral("2.09"));
    // Cyan is the colour expected for an SWR of 2.09. The slider cases in WattmeterTest show which
    // colours higher ratios get.
    EXPECT_EQ(panel->lblVSWR->palette().color(QPalette::WindowText), QColor(0, 255, 255));
    // 80 on the 0-100 scale is 40 on the 0-50 scale: position 88, 37 degrees; 10 on the
    // 0-50 scale is position 33, -18 degrees.
    EXPECT_EQ(panel->face(0)->needleAngle(), 37.0);
    EXPECT_EQ(panel->face(1)->needleAngle(), -18.0);
    // Restoring a reflected element runs the same 37-frame turn-over as a drop onto that socket.
    EXPECT_EQ(panel->lastRotationAngles().size(), 37u);
    EXPECT_EQ(panel->cboAntenna->currentText(), QStringLiteral("Dipole")); // sorted: Beam, Dipole
    EXPECT_EQ(panel->cboBand->currentText(), QStringLiteral("20 Meters Mid"));
    EXPECT_EQ(panel->lstFrequency->count(), 11);
    // startPanel resets CurrentSettings, so these values can only have come from the file.
    EXPECT_EQ(CurrentSettings.Antenna, 1);
    EXPECT_EQ(CurrentSettings.Band, 11);
}

// With Configured=0, the saved user values are ignored and the panel starts as on a first run.
TEST(StartUpTest, NotConfiguredRestoresNothingThoughValuesWereSaved)
{
    TempDataDir data;
    auto panel = startWithSettings(data, "FirstRun=0\r\nConfigured=0",
                                   "FWDPower=80\r\nFWDSlug=34\r\nREFPower=20\r\nREFSlug=35\r\n");
    EXPECT_EQ(labels(panel->lblFwdSlug), QStringLiteral("||"));
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 0);
}

// A missing antenna list must cost exactly one Ok-only message box, recorded by MessageBoxAnswers.
// Start-up then carries on with an empty antenna box.
TEST(StartUpTest, MissingAntennaFileShowsOneBoxAndGoesOn)
{
    TempDataDir data;
    data.remove(QStringLiteral("ANTENNAS.QVD"));
    MessageBoxAnswers answers;
    auto panel = startPanel();
    ASSERT_EQ(answers.requests().size(), 1u);
    EXPECT_EQ(answers.requests()[0].text,
              QStringLiteral("Antenna File Missing! Antennas Not Loaded"));
    EXPECT_EQ(answers.requests()[0].title, QStringLiteral("Antenna Data File Missing"));
    EXPECT_EQ(answers.requests()[0].buttons, platform::MessageButtons::Ok);
    EXPECT_EQ(panel->cboAntenna->count(), 0);
    EXPECT_TRUE(panel->isVisible());
}

// Each case gives the forward slider maximum it expects. "Indices out of range" uses slots and
// powers beyond the tables or below zero. "Garbage" has a non-numeric Configured and a broken user
// header, and "no sections" has keys outside any section. None of these may restore anything. The
// 10 MiB run of '7' overflows and reads as element 0, which is why 5000 is expected.
TEST(StartUpTest, DamagedSettingsStartCleanlyAndKeepTheUsersLines)
{
    const struct Case
    {
        const char *name;
        QByteArray file;
        int fwdMaximum;
    } cases[] = {
        {"indices out of range",
         settingsFile("FirstRun=0\r\nConfigured=1",
                      "FWDSlug=99\r\nREFSlug=-5\r\nFWDPower=3\r\nBand=77\r\nAntenna=-3\r\n"),
         0},
        {"garbage and binary",
         QByteArray("garbage line\r\n\x01\x02\xff\xfe\r\n[SYSTEM-SECTION]\r\nFirstRun=0\r\n"
                    "Configured=yes please\r\n=\r\n[USER-SECTION\r\nFWDSlug=abc\r\n"),
         0},
        {"no sections", QByteArray("FirstRun=1\nConfigured=1\nFWDSlug=3\n"), 0},
        {"huge line",
         settingsFile("FirstRun=0\r\nConfigured=1", "FWDSlug=") +
             QByteArray(10 * 1024 * 1024, '7') + "\r\nREFSlug=2\r\n",
         5000}, // a number that does not convert reads as 0: element 0, 5000H
    };
    // Each case gets its own Data directory and panel; SCOPED_TRACE names the case in any failure.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempDataDir data;
        data.write(QStringLiteral("EMULATOR.QVD"), c.file);
        auto panel = startPanel();
        EXPECT_TRUE(panel->isVisible());
        EXPECT_EQ(panel->HScrollFWDPower->maximum(), c.fwdMaximum);
        const QByteArray after = data.read(QStringLiteral("EMULATOR.QVD"));
        // Every line the user had is still there, in its order.
        qsizetype from = 0;
        // The file is split on '\n' and trimmed, so the '\r' of CRLF lines is dropped. FirstRun
        // and Configured lines are skipped because start-up rewrites FirstRun. Each search starts
        // where the previous line was found, so the lines must keep their order.
        for (const QByteArray &line : c.file.split('\n')) {
            const QByteArray trimmed = line.trimmed();
            if (trimmed.isEmpty() || trimmed.startsWith("FirstRun") ||
                trimmed.startsWith("Configured"))
                continue;
            const qsizetype at = after.indexOf(trimmed, from);
            // left(40) keeps the failure message short for the 10 MiB line.
            EXPECT_GE(at, 0) << trimmed.left(40).toStdString();
            if (at >= 0)
                from = at;
        }
    }
}

// Slot 9 is the 5H element, with a slider range of 0..50. The stored 900 is clamped to 50, which
// shows as 5 W, and -4 is clamped to 0.
TEST(StartUpTest, StoredPowerAboveTheElementsMaximumIsClamped)
{
    TempDataDir data;
    auto panel = startWithSettings(data, "FirstRun=0\r\nConfigured=1",
                                   "FWDPower=900\r\nFWDSlug=9\r\nREFPower=-4\r\nREFSlug=9\r\n");
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 50); // 5H
    EXPECT_EQ(panel->HScrollFWDPower->value(), 50);
    EXPECT_EQ(panel->lblFwdPower->text(), QStringLiteral("5 Watts-->"));
    EXPECT_EQ(panel->HScrollREFPower->value(), 0);
}

TEST(StartUpTest, MissingDataDirectoryStillGivesAWorkingWindow)
{
    TempDataDir data(false);
    // For this scope the data directory handler points at a subdirectory that does not exist.
    // Neither the settings file nor the antenna list can then be found.
    const testing_support::ScopedOverride absent(
        &platform::setDataDirHandler, [&data] { return data.path() + QStringLiteral("absent/"); });
    MessageBoxAnswers answers;
    auto panel = startPanel();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(answers.requests().size(), 1u); // only the missing antenna list is reported
    EXPECT_EQ(panel->HScrollFWDPower->maximum(), 0);
}
