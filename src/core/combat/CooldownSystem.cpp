/*
 * Subtracts the frame time from every CooldownComponent and deletes the component once nothing is
 * left, so its mere presence on an entity means that the cooldown still runs.
 */
#include "core/combat/CooldownSystem.h"

#include "ecs/World.h"
#include "engine/core/Time.h"

namespace ECS::Systems {

using ECS::Components::CooldownComponent;

void CooldownSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _cooldowns = &world.GetPool<CooldownComponent>();
    _filter = &world.Filter<CooldownComponent>().End();
}

void CooldownSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int entity : *_filter) {
        float& timeLeft = _cooldowns->Get(entity).TimeLeft;
        timeLeft -= deltaTime;
        if (timeLeft <= 0.0f) {
            // `timeLeft` refers into the component, so it must not be used after this.
            _cooldowns->Del(entity);
        }
    }
}

} // namespace ECS::Systems
