#pragma once
// A panel started the way main() starts it, on the test's Data directory, that does not end
// the test program when it is closed.

#include "app/MeterPanel.h"
#include "app/ProgramWindows.h"
#include "shell/UserSettings.h"

#include <functional>
#include <memory>

inline std::unique_ptr<MeterPanel> startPanel(std::function<void()> onEnd = {})
{
    CurrentSettings = UserSettingsRecord{};
    auto panel = makeMeterPanel();
    panel->setEndProgram(onEnd ? std::move(onEnd) : [] {});
    panel->Form_Load();
    return panel;
}
