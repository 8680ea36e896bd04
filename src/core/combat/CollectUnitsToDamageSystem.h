#pragma once

#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsToDamageModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Records this frame's targeting candidates before anything moves: the squad's positions, and the enemies
// within ENEMIES_REACH_FACTOR times the player's attack distance of the player. Both stay empty while the
// player is dead.
class CollectUnitsToDamageSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float ENEMIES_REACH_FACTOR = 1.1f;

    CollectUnitsToDamageSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel,
                               Models::UnitsToDamageModel& unitsToDamage);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void CollectPlayers();
    void CollectEnemies();
    glm::vec3 PositionOf(int unit) const;

    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    Models::UnitsToDamageModel& _unitsToDamage;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _companions = nullptr;
    ecs::Filter* _enemies = nullptr;
};

} // namespace ECS::Systems
