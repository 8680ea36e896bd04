/*
 * Each run turns the waiting HealComponent requests into changed Health values and deletes them,
 * so other systems heal a unit by leaving a request here.
 */
#include "core/combat/HealSystem.h"

#include <algorithm>

#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::HealComponent;
using ECS::Components::HealthComponent;

HealSystem::HealSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void HealSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _heals = &world.GetPool<HealComponent>();
    _healths = &world.GetPool<HealthComponent>();
    _filter = &world.Filter<HealComponent>().End();
}

void HealSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        // Something without health has nothing to heal; its request is consumed all the same.
        if (_healths->Has(entity)) {
            float& health = _healths->Get(entity).Health;
            // At Health 90, Value 25 and a maximum of 100, min(115, 100) stores 100.
            health =
                std::min(health + _heals->Get(entity).Value, _stats.Get(entity, Data::StatType::MaxHealth));
        }
        // Without this the same heal would be applied again on the next run.
        _heals->Del(entity);
    }
}

} // namespace ECS::Systems
