/*
 * Removes enemies that have been on the field too long. Update stamps each enemy's entity when it
 * is first seen, hands those past the lifetime to RemoveEnemy, then drops the stamps whose entity
 * is gone. Without a world it clears the stamps.
 */
#include "EnemyCuller.h"

#include "container/Scope.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace app {

void RemoveEnemy(ecs::World& world, Models::EcsRuntimeModel& runtimeModel, engine::GameObject& enemy) {
    // Fetched first, because the model finds the entity by the object that RemoveUnit is about to
    // unregister.
    const ecs::PackedEntity packed = runtimeModel.GetUnitEntity(&enemy);
    runtimeModel.RemoveUnit(&enemy);
    engine::Destroy(enemy);
    int unit = -1;
    if (!packed.Unpack(world, unit)) {
        return;
    }
    // Dependents that no longer unpack are already gone and are skipped.
    if (const auto* dependencies = runtimeModel.DeathDependencies().Find(packed)) {
        for (const Models::DeathDependency& dependency : *dependencies) {
            int slave = -1;
            if (dependency.Entity.Unpack(world, slave)) {
                world.DelEntity(slave);
            }
        }
    }
    runtimeModel.UnregisterDeathDependency(packed);
    world.DelEntity(unit);
}

void EnemyCuller::Update(const container::Scope* levelScope) {
    const auto* runtime =
        levelScope == nullptr ? nullptr : levelScope->TryResolve<Services::Core::EcsRuntimeService>();
    if (runtime == nullptr || runtime->World() == nullptr) {
        _firstSeen.clear();
        return;
    }
    ecs::World& world = *runtime->World();
    auto& runtimeModel = levelScope->Resolve<Models::EcsRuntimeModel>();
    const double now = engine::Time::TimeSinceStart();
    _expired.clear();
    for (const auto& enemy : runtimeModel.Enemies()) {
        // try_emplace keeps an existing stamp: an enemy first seen at 3.0 expires at 13.0.
        const auto [seen, isNew] = _firstSeen.try_emplace(enemy.Value, now);
        if (!isNew && now - seen->second >= ENEMY_LIFETIME) {
            _expired.push_back(enemy.Key);
        }
    }
    // Removal waits for its own loop, since it changes the registry walked above.
    for (engine::GameObject* enemy : _expired) {
        RemoveEnemy(world, runtimeModel, *enemy);
    }
    ForgetTheGone(world);
}

void EnemyCuller::ForgetTheGone(const ecs::World& world) {
    for (auto entry = _firstSeen.begin(); entry != _firstSeen.end();) {
        int entity = -1;
        // erase returns the following entry, so the walk never steps from an erased one.
        entry = entry->first.Unpack(world, entity) ? std::next(entry) : _firstSeen.erase(entry);
    }
}

} // namespace app
