/*
 * Refreshes the health model on each run: first the entries of units with a shown bar, keyed by
 * the instance id of their game object, then the player's own record. Both take current health
 * from HealthComponent and the effective maximum from StatsService. Init must come before Run,
 * since it resolves the pools and the filter.
 */
#include "core/world/CollectHealthSystem.h"

#include <algorithm>

#include "core/stats/StatsService.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using namespace ECS::Components;

CollectHealthSystem::CollectHealthSystem(Models::UnitsHealthForShowModel& healthModel,
                                         Services::Core::StatsService& stats,
                                         Models::EcsRuntimeModel& runtimeModel)
    : _healthModel(healthModel), _stats(stats), _runtimeModel(runtimeModel) {}

void CollectHealthSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    _healths = &_world->GetPool<HealthComponent>();
    _shown = &_world->Filter<ShowHealthComponent>().Inc<UnitComponent>().Inc<HealthComponent>().End();
}

void CollectHealthSystem::Run(ecs::Systems&) {
    CollectEnemiesData();
    CollectPlayerData();
}

void CollectHealthSystem::CollectEnemiesData() {
    // The same list as clearing and refilling it, but entries that stay keep their nodes: a fight's
    // frames allocate nothing.
    _listed.clear();
    for (const int entity : *_shown) {
        const engine::Transform* transform = _units->Get(entity).Transform;
        // Without a transform there is no id to key by, so the unit is left out of the list.
        if (transform == nullptr) {
            continue;
        }
        const int id = transform->GetGameObject().GetInstanceID();
        _listed.push_back(id);
        _healthModel.Healths[id] = {_healths->Get(entity).Health,
                                    _stats.Get(entity, Data::StatType::MaxHealth), true};
    }
    // The binary search needs sorted ids. With 3 and 7 listed and 3, 5 and 7 stored, 5 is erased.
    std::sort(_listed.begin(), _listed.end());
    std::erase_if(_healthModel.Healths, [this](const auto& entry) {
        return !std::binary_search(_listed.begin(), _listed.end(), entry.first);
    });
}

void CollectHealthSystem::CollectPlayerData() {
    int player = -1;
    // If the player is gone or has no health, the previous record stays as it was.
    if (!_runtimeModel.PlayerEntity().Unpack(*_world, player) || !_healths->Has(player)) {
        return;
    }
    _healthModel.PlayerHealthData = {_healths->Get(player).Health,
                                     _stats.Get(player, Data::StatType::MaxHealth), false};
}

} // namespace ECS::Systems
