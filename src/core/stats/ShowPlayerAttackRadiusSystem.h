#pragma once

#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Sizes the player's attack-range marker to the attack distance with all of the frame's bonuses.
class ShowPlayerAttackRadiusSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit ShowPlayerAttackRadiusSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::PlayerComponent>* _players = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
