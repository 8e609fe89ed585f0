#pragma once
// A panel started the way main() starts it, on the test's Data directory, that does not end
// the test program when it is closed; what it saved of the user's choices.

#include "app/MeterPanel.h"
#include "app/ProgramWindows.h"
#include "shell/UserSettings.h"
#include "tests/support/WindowInput.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

inline std::unique_ptr<MeterPanel> startPanel(std::function<void()> onEnd = {})
{
    CurrentSettings = UserSettingsRecord{};
    auto panel = makeMeterPanel();
    panel->setEndProgram(onEnd ? std::move(onEnd) : [] {});
    panel->Form_Load();
    return panel;
}

// The same, made the active window as a person's first click makes it, so that keys reach it.
inline std::unique_ptr<MeterPanel> startActivePanel(std::function<void()> onEnd = {})
{
    auto panel = startPanel(std::move(onEnd));
    EXPECT_TRUE(testing_support::activateWindowOf(panel.get()))
        << "the panel did not become the active window";
    return panel;
}

// A value of the settings file's user section, as the panel saved it.
inline QString userValue(const char *key)
{
    return ReadIniString(QStringLiteral("USER-SECTION"), QLatin1String(key), SettingsFileName());
}
