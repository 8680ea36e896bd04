#pragma once

namespace UI::Core {

class ExpProgressUI;
class LevelProgressUI;
class PlayerHealthUI;
class PlayerHurtUI;
class WaveAlertUI;
class PauseButton;

// The widgets of the level's heads-up display, as the scene builds them; any may be missing.
struct LevelHud {
    ExpProgressUI* ExpProgress = nullptr;
    LevelProgressUI* LevelProgress = nullptr;
    PlayerHealthUI* PlayerHealth = nullptr;
    PlayerHurtUI* PlayerHurt = nullptr;
    WaveAlertUI* WaveAlert = nullptr;
    PauseButton* Pause = nullptr;
};

} // namespace UI::Core
