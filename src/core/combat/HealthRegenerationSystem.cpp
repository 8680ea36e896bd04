/*
 * Heals regenerating units a little on each run by passing an amount to StatsService::HealEnt
 * instead of writing Health here.
 */
#include "core/combat/HealthRegenerationSystem.h"

#include "core/world/UnitComponents.h"
#include "ecs/World.h"
#include "engine/core/Time.h"

namespace ECS::Systems {

using namespace ECS::Components;

HealthRegenerationSystem::HealthRegenerationSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void HealthRegenerationSystem::Init(ecs::Systems& systems) {
    _filter = &systems.GetWorld()
                   .Filter<HealthRegenerationStatComponent>()
                   .Inc<HealthComponent>()
                   .Inc<MaxHealthStatComponent>()
                   .End();
}

void HealthRegenerationSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int entity : *_filter) {
        // The stat is a rate per second: 3 over a frame of 0.02 seconds asks for 0.06.
        _stats.HealEnt(entity, _stats.Get(entity, Data::StatType::HealthRegeneration) * deltaTime);
    }
}

} // namespace ECS::Systems
