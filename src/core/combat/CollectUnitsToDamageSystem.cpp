/*
 * Rebuilds two lists in a shared model on each run: the squad with its positions, and the enemies
 * near enough to the player to matter. Both lists are cleared first, and each collecting pass
 * gives up when the player's packed entity no longer unpacks, so they end up empty rather than
 * stale. Init has to come before Run, since it fetches the pool and the filters that the passes
 * read.
 */
#include "core/combat/CollectUnitsToDamageSystem.h"

#include <glm/geometric.hpp>

#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using ECS::Components::CompanionComponent;
using ECS::Components::EnemyComponent;
using ECS::Components::UnitComponent;

CollectUnitsToDamageSystem::CollectUnitsToDamageSystem(Services::Core::StatsService& stats,
                                                       Models::EcsRuntimeModel& runtimeModel,
                                                       Models::UnitsToDamageModel& unitsToDamage)
    : _stats(stats), _runtimeModel(runtimeModel), _unitsToDamage(unitsToDamage) {}

void CollectUnitsToDamageSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    _companions = &_world->Filter<CompanionComponent>().End();
    _enemies = &_world->Filter<EnemyComponent>().End();
}

void CollectUnitsToDamageSystem::Run(ecs::Systems&) {
    _unitsToDamage.PlayersToDamage.Clear();
    _unitsToDamage.EnemiesToDamage.Clear();
    CollectPlayers();
    CollectEnemies();
}

void CollectUnitsToDamageSystem::CollectPlayers() {
    int player = -1;
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        return;
    }
    _unitsToDamage.PlayersToDamage.Set(player, PositionOf(player));
    for (const int companion : *_companions) {
        _unitsToDamage.PlayersToDamage.Set(companion, PositionOf(companion));
    }
}

void CollectUnitsToDamageSystem::CollectEnemies() {
    int player = -1;
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player)) {
        return;
    }
    const glm::vec3 playerPosition = PositionOf(player);
    // Only the player's stat and position count, so an enemy beside a distant companion is left
    // out. With an AttackDistance of 10 the reach is 11, and an enemy is taken at a squared
    // distance of up to 121.
    const float reach = ENEMIES_REACH_FACTOR * _stats.Get(player, Data::StatType::AttackDistance);
    const float squaredReach = reach * reach;
    for (const int enemy : *_enemies) {
        const glm::vec3 position = PositionOf(enemy);
        const glm::vec3 offset = position - playerPosition;
        if (glm::dot(offset, offset) <= squaredReach) {
            _unitsToDamage.EnemiesToDamage.Set(enemy, position);
        }
    }
}

// The unit must carry a UnitComponent with its Transform set; neither is checked here.
glm::vec3 CollectUnitsToDamageSystem::PositionOf(int unit) const {
    return _units->Get(unit).Transform->GetPosition();
}

} // namespace ECS::Systems
