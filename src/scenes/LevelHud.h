#pragma once

#include <filesystem>

#include "ui/level/LevelHud.h"

namespace engine {
class Transform;
}

namespace Scenes {

class UiBuilder;

// The level's heads-up display under `canvas`: the red edges of the hurt flash over the whole screen,
// the experience bar and level badge along the top, the player's health, the wave widget and the pause
// button below it, and the hidden alert banner. Icons
// and panels are the SVG files of `uiDir`/hud. Build it before the popups, which must cover it.
UI::Core::LevelHud BuildLevelHud(UiBuilder& ui, engine::Transform& canvas,
                                 const std::filesystem::path& uiDir);

} // namespace Scenes
