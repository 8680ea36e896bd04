/*
 * Adds the running time-limited modifiers to their stats again on every run and removes those
 * whose time is up. It has to run after ResetStatToBaseSystem, which would otherwise clear what it
 * added, and before the readers of the stats.
 */
#include "core/stats/TimeBoundStatModifiersSystem.h"

#include <cstddef>

#include "ecs/World.h"
#include "engine/core/Time.h"

namespace ECS::Systems {

using ECS::Components::TimeBoundStatModifierComponent;

TimeBoundStatModifiersSystem::TimeBoundStatModifiersSystem(Services::Core::StatsService& stats)
    : _stats(stats) {}

void TimeBoundStatModifiersSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _pool = &world.GetPool<TimeBoundStatModifierComponent>();
    _filter = &world.Filter<TimeBoundStatModifierComponent>().End();
}

void TimeBoundStatModifiersSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int entity : *_filter) {
        TimeBoundStatModifierComponent& component = _pool->Get(entity);
        ApplyAndCountDown(entity, component, deltaTime);
        // An entity whose last entry has expired loses the component and so leaves the filter.
        if (component.Modifiers.empty()) {
            _pool->Del(entity);
        }
    }
}

void TimeBoundStatModifiersSystem::ApplyAndCountDown(int entity, TimeBoundStatModifierComponent& component,
                                                     float deltaTime) {
    auto& modifiers = component.Modifiers;
    std::size_t index = 0;
    while (index < modifiers.size()) {
        ECS::Components::TimeBoundStatModifier& entry = *modifiers[index];
        // Applied before the countdown: with 0.5 seconds left and frames of 0.25, the modifier
        // counts in exactly two frames.
        _stats.ModifyStat(entity, entry.Stat, entry.StatModifier);
        entry.Time -= deltaTime;
        if (entry.Time <= 0.0f) {
            // Erasing moves the next entry into this index, so the index must stay put or that
            // entry would miss a frame.
            modifiers.erase(modifiers.begin() + static_cast<std::ptrdiff_t>(index));
        } else {
            ++index;
        }
    }
}

} // namespace ECS::Systems
