#pragma once

#include <filesystem>

namespace engine {
class Transform;
}

namespace UI::Core {
class ExpProgressUI;
class LevelProgressUI;
class PlayerHealthUI;
class PlayerHurtUI;
class WaveAlertUI;
class PauseButton;
} // namespace UI::Core

namespace Scenes {

class UiBuilder;

struct LevelHud {
    UI::Core::ExpProgressUI* ExpProgress = nullptr;
    UI::Core::LevelProgressUI* LevelProgress = nullptr;
    UI::Core::PlayerHealthUI* PlayerHealth = nullptr;
    UI::Core::PlayerHurtUI* PlayerHurt = nullptr;
    UI::Core::WaveAlertUI* WaveAlert = nullptr;
    UI::Core::PauseButton* Pause = nullptr;
};

// The level's heads-up display under `canvas`: the red edges of the hurt flash over the whole screen,
// the experience bar and level badge along the top, the player's health, the wave widget and the pause
// button below it, and the hidden alert banner. Icons
// and panels are the SVG files of `uiDir`/hud. Build it before the popups, which must cover it.
LevelHud BuildLevelHud(UiBuilder& ui, engine::Transform& canvas, const std::filesystem::path& uiDir);

} // namespace Scenes
