#pragma once

#include <vector>

#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

// Copies the health of units that show a bar, and the player's, into UnitsHealthForShowModel. Runs
// after damage is applied and before the dead are removed, so a killing blow is shown once at 0.
class CollectHealthSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    CollectHealthSystem(Models::UnitsHealthForShowModel& healthModel, Services::Core::StatsService& stats,
                        Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void CollectEnemiesData();
    void CollectPlayerData();

    Models::UnitsHealthForShowModel& _healthModel;
    // Instance ids listed this frame, sorted (scratch).
    std::vector<int> _listed;
    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::HealthComponent>* _healths = nullptr;
    ecs::Filter* _shown = nullptr;
};

} // namespace ECS::Systems
