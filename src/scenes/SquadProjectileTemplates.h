#pragma once

#include <string_view>

namespace Scenes {

class UnitTemplates;

// Projectiles of their own for companion weapons whose shots would otherwise look like the player's.
struct SquadProjectileTemplates {
    // A long, thin green-white streak with a hot head: the sniper's one heavy shot, unlike the player's
    // short yellow bullets.
    static constexpr std::string_view SNIPER_TRACER = "SniperTracer";
};

void BuildSquadProjectileTemplates(UnitTemplates& templates);

} // namespace Scenes
