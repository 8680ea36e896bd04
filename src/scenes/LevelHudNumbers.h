#pragma once

#include "ui/level/HudNumbersViews.h"

namespace Scenes {

class UiBuilder;

inline constexpr const char* HEALTH_BARS_ROOT = "HealthBars";
inline constexpr const char* DAMAGE_NUMBERS_ROOT = "DamageNumbers";

// The roots of the health bars and damage numbers, stretched over `canvas`, each holding its hidden
// template; numbers are drawn above bars. Build them before the popups, which must cover both.
UI::Core::HudNumbersViews BuildLevelHudNumbers(UiBuilder& ui, engine::Transform& canvas);

} // namespace Scenes
