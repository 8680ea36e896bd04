#pragma once

#include <string_view>

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Visual;
}

namespace Scenes {

class UnitTemplates;

// The squad's damage aura (cool) and an enemy's (magenta): a translucent disc of radius 1 with a soft rim,
// lying just above the ground under the units. An aura's instance is scaled to its radius.
inline constexpr std::string_view SQUAD_DAMAGE_AURA = "SquadDamageAura";
inline constexpr std::string_view ENEMY_DAMAGE_AURA = "EnemyDamageAura";

void BuildAuraTemplates(UnitTemplates& templates);

// Breathes the rim of an aura in and out and sends a ripple from the middle to the rim, on game time, so
// both stand still while time is stopped.
class AuraPulseView : public engine::Behaviour {
public:
    // Seconds of one breath of the rim and of one ripple.
    static constexpr float PULSE_PERIOD = 1.6f;
    static constexpr float RIPPLE_PERIOD = 2.4f;

    engine::Visual* Rim = nullptr;
    engine::Visual* Ripple = nullptr;
    engine::Color RimColor;
    engine::Color RippleColor;

protected:
    void Update() override;
    void RemapReferences(const engine::CloneMap& map) override;
};

} // namespace Scenes
