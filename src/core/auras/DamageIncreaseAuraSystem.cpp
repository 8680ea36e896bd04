/*
 * Reads each affected entity's current Damage, caps the aura's value against it and passes the
 * result to the stats service as a multiplier. Init must come before the first Run, which uses the
 * pool and filter cached there.
 */
#include "core/auras/DamageIncreaseAuraSystem.h"

#include "core/auras/AuraLimits.h"
#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::DamageIncreaseAuraComponent;

// Only a reference is kept, so the stats service must outlive this system.
DamageIncreaseAuraSystem::DamageIncreaseAuraSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void DamageIncreaseAuraSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _pool = &world.GetPool<DamageIncreaseAuraComponent>();
    _filter = &world.Filter<DamageIncreaseAuraComponent>().End();
}

void DamageIncreaseAuraSystem::Run(ecs::Systems&) {
    for (const int ent : *_filter) {
        // Saturating, so a huge damage times the aura's value stays finite for the damage roll.
        const float factor = Utils::AuraLimits::SaturatingFactor(_stats.Get(ent, Data::StatType::Damage),
                                                                 _pool->Get(ent).DamageModifierValue);
        _stats.ModifyStat(ent, Data::StatType::Damage, {Data::ModifyType::Multiply, factor});
    }
}

} // namespace ECS::Systems
