#pragma once

#include <filesystem>

#include "scenes/GameSession.h"
#include "support/LevelFixture.h"

namespace Tests::Support {

// A whole game as the scene flow runs it, headless and silent, from the shipped content and `dataDir`:
// the first start goes into level 1, every later one opens the menu.
inline Scenes::GameSessionSettings HeadlessSessionSettings(const std::filesystem::path& dataDir) {
    Scenes::GameSessionSettings settings =
        Scenes::HeadlessSessionSettings(LevelFixture::AssetsDir(), dataDir);
    settings.FirstLevel = 0;
    return settings;
}

} // namespace Tests::Support
