#pragma once

#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace engine {
class Transform;
}

namespace ECS::Systems {

// Moves enemies farther than TELEPORT_DISTANCE from the player (in 3D) to a random spot ahead of it,
// keeping their height, rotation, health and stats.
class TeleportEnemiesSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float TELEPORT_DISTANCE = 35.0f;
    static constexpr float TELEPORT_DISTANCE_SQUARED = 1225.0f;

    explicit TeleportEnemiesSystem(Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // Puts the enemy at a random spot of the 10 x 10 square around the mesh point nearest the spot
    // TELEPORT_DISTANCE ahead of the player; with no mesh point within 100 units, around that spot itself.
    static void TeleportEnemy(engine::Transform& eTransform, const engine::Transform& pTransform);

private:
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _enemies = nullptr;
};

} // namespace ECS::Systems
