/*
 * Overrides the facing of squad units that have an enemy in range, using the positions recorded in
 * the shared UnitsToDamageModel. Those positions must be recorded before Run. Since the steering
 * systems write the same Direction field, this system has to run after them, and before
 * RotationSystem, for its choice to take effect in the same frame.
 */
#include "core/movement/RotateSquadToClosestEnemySystem.h"

#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "utils/DistanceUtils.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

// On x and z: an enemy this close has no direction to face.
constexpr float SAME_SPOT_THRESHOLD = 0.1f;

} // namespace

using ECS::Components::CompanionComponent;
using ECS::Components::PlayerComponent;
using ECS::Components::RotationComponent;
using ECS::Components::UnitComponent;

RotateSquadToClosestEnemySystem::RotateSquadToClosestEnemySystem(Services::Core::StatsService& stats,
                                                                 Models::UnitsToDamageModel& unitsToDamage)
    : _stats(stats), _unitsToDamage(unitsToDamage) {}

void RotateSquadToClosestEnemySystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _units = &world.GetPool<UnitComponent>();
    _rotations = &world.GetPool<RotationComponent>();
    _players = &world.Filter<PlayerComponent>().End();
    _companions = &world.Filter<CompanionComponent>().End();
}

void RotateSquadToClosestEnemySystem::Run(ecs::Systems&) {
    for (const int player : *_players) {
        TryRotateToClosestTarget(player);
    }
    for (const int companion : *_companions) {
        TryRotateToClosestTarget(companion);
    }
}

void RotateSquadToClosestEnemySystem::TryRotateToClosestTarget(int ent) {
    // A unit with no recorded position is skipped, so its facing stays as the steering systems
    // left it.
    const glm::vec3* recorded = _unitsToDamage.PlayersToDamage.Find(ent);
    if (recorded == nullptr) {
        return;
    }
    const glm::vec3 source = *recorded;
    // The search is centred on the recorded position and limited by the unit's own attack
    // distance, read afresh on each call. A negative result means that no enemy qualifies.
    const int closest = Utils::DistanceUtils::ClosestTo(source, _unitsToDamage.EnemiesToDamage, _emptyList,
                                                        _stats.Get(ent, Data::StatType::AttackDistance));
    if (closest < 0) {
        return;
    }
    // The enemy's current position: it may have been teleported since the positions were recorded.
    const glm::vec3 enemy = _units->Get(closest).Transform->GetPosition();
    // Handling the same spot separately keeps a vector of almost no length out of Normalized. The
    // zero facing replaces the walking one, and RotationSystem then holds the current rotation.
    // Otherwise an enemy at (3, 0, 4) seen from the origin gives (0.6, 0, 0.8).
    const glm::vec3 facing = Utils::Vector3Extensions::ApproximatelyXZ(enemy, source, SAME_SPOT_THRESHOLD)
                                 ? glm::vec3(0.0f)
                                 : engine::Normalized(enemy - source);
    _rotations->Get(ent).Direction = Utils::Vector3Extensions::WithY(facing, 0.0f);
}

} // namespace ECS::Systems
