#pragma once

#include <vector>

#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsToDamageModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Turns the player and every companion toward the closest enemy strictly inside its own attack distance,
// overriding the facing of its walk; with no such enemy the walking facing stays.
class RotateSquadToClosestEnemySystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    RotateSquadToClosestEnemySystem(Services::Core::StatsService& stats,
                                    Models::UnitsToDamageModel& unitsToDamage);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // The facing rule for one squad unit, from the positions recorded for targeting this frame.
    void TryRotateToClosestTarget(int ent);

private:
    Services::Core::StatsService& _stats;
    Models::UnitsToDamageModel& _unitsToDamage;
    // Facing avoids no one; never filled.
    const std::vector<int> _emptyList;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Filter* _players = nullptr;
    ecs::Filter* _companions = nullptr;
};

} // namespace ECS::Systems
