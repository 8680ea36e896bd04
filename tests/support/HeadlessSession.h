#pragma once

#include <filesystem>

#include "scenes/GameSession.h"
#include "support/LevelFixture.h"

namespace Tests::Support {

// A whole game as the scene flow runs it, headless and silent, from the shipped content and `dataDir`:
// the first start goes into level 1, every later one opens the menu.
inline Scenes::GameSessionSettings HeadlessSessionSettings(const std::filesystem::path& dataDir) {
    Scenes::GameSessionSettings settings;
    settings.AssetsDir = LevelFixture::AssetsDir();
    settings.FirstLevel = 0;
    settings.Engine.Display = engine::DisplayMode::Headless;
    settings.Engine.DataDir = dataDir;
    settings.Engine.SilentAudio = true;
    return settings;
}

} // namespace Tests::Support
