/*
 * Keeps enemies near the player: Run measures each enemy's distance and passes those too far away
 * to TeleportEnemy, which picks a landing spot in the direction the player faces. The player is
 * looked up through the runtime model on each Run, and when its handle no longer resolves no enemy
 * is moved. Only the enemy's transform is written.
 */
#include "core/movement/TeleportEnemiesSystem.h"

#include <glm/geometric.hpp>

#include "ecs/World.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

namespace {

constexpr float LANDING_SEARCH_RADIUS = 100.0f;
// Half the side of the landing square.
constexpr float LANDING_SPREAD = 5.0f;

// Run compares against the squared constant while TeleportEnemy uses the plain one; this stops the
// build if only one of them is changed.
static_assert(TeleportEnemiesSystem::TELEPORT_DISTANCE * TeleportEnemiesSystem::TELEPORT_DISTANCE ==
              TeleportEnemiesSystem::TELEPORT_DISTANCE_SQUARED);

} // namespace

using ECS::Components::EnemyComponent;
using ECS::Components::UnitComponent;

TeleportEnemiesSystem::TeleportEnemiesSystem(Models::EcsRuntimeModel& runtimeModel)
    : _runtimeModel(runtimeModel) {}

void TeleportEnemiesSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    _enemies = &_world->Filter<EnemyComponent>().End();
}

void TeleportEnemiesSystem::Run(ecs::Systems&) {
    int player = -1;
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        return;
    }
    const engine::Transform& playerTransform = *_units->Get(player).Transform;
    const glm::vec3 playerPosition = playerTransform.GetPosition();
    for (const int enemy : *_enemies) {
        engine::Transform& enemyTransform = *_units->Get(enemy).Transform;
        const glm::vec3 offset = enemyTransform.GetPosition() - playerPosition;
        // Comparing squares avoids a square root per enemy. The limit itself does not count as too
        // far: an offset of (21, 0, 28) gives 441 + 784 = 1225 and the enemy stays, while (21, 1,
        // 28) gives 1226 and it is moved.
        if (glm::dot(offset, offset) > TELEPORT_DISTANCE_SQUARED) {
            TeleportEnemy(enemyTransform, playerTransform);
        }
    }
}

void TeleportEnemiesSystem::TeleportEnemy(engine::Transform& eTransform,
                                          const engine::Transform& pTransform) {
    const glm::vec3 ahead = pTransform.GetPosition() + pTransform.Forward() * TELEPORT_DISTANCE;
    glm::vec3 landing{0.0f};
    // A failed search leaves `landing` at `ahead`.
    engine::NavMesh::SamplePosition(ahead, LANDING_SEARCH_RADIUS, landing);
    // The random spread keeps enemies moved in the same frame from all landing on one point. With
    // the player at the origin facing +z and the landing point found at (0, 0, 35), x falls
    // between -5 and 5 and z between 30 and 40.
    const float x = engine::Random::Range(landing.x - LANDING_SPREAD, landing.x + LANDING_SPREAD);
    const float z = engine::Random::Range(landing.z - LANDING_SPREAD, landing.z + LANDING_SPREAD);
    eTransform.SetPosition({x, eTransform.GetPosition().y, z});
}

} // namespace ECS::Systems
