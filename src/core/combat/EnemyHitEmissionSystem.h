#pragma once

#include <vector>

#include "core/combat/HitEmissionEffectComponent.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "engine/render/Color.h"

namespace engine {
class Visual;
}

namespace ECS::Systems {

// Flashes a hit enemy, and the hit player, white through the "_EmissionColor" of every visual of its object
// and children, for at least FLASH_SECONDS of game time; a hit during the flash does not restart it. The
// flash ends in the first frame at or after its end time, leaving the emission black, and stands still while
// time is stopped.
class EnemyHitEmissionSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float FLASH_SECONDS = 0.1f;
    static constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void StartFlashes(ecs::Filter& hit, double now);
    void EndFlashes(double now);
    static void Apply(const ECS::Components::HitEmissionEffectComponent& effect, engine::Color emission);

    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::HitEmissionEffectComponent>* _effects = nullptr;
    ecs::Filter* _hitEnemies = nullptr;
    ecs::Filter* _hitPlayers = nullptr;
    ecs::Filter* _flashing = nullptr;
    // Reused for every capture.
    std::vector<engine::Visual*> _visuals;
};

} // namespace ECS::Systems
