/*
 * Routes each stat call through WithPool to the pool of that stat's component. Writers add a
 * missing component, while readers leave the entity unchanged and report 0 or false. Healing and
 * time-limited modifiers are only recorded here; TimeBoundStatModifiersSystem later feeds the
 * latter back through ModifyStat.
 */
#include "core/stats/StatsService.h"

#include <limits>
#include <utility>

#include "ecs/EcsFilterExtensions.h"

namespace Services::Core {

using namespace ECS::Components;

// Has to run before any other method, because the pool pointers are null until then and are
// dereferenced without a check.
void StatsService::InitWithWorld(ecs::World& world) {
    _maxHealthPool = &world.GetPool<MaxHealthStatComponent>();
    _healthRegenerationPool = &world.GetPool<HealthRegenerationStatComponent>();
    _damagePool = &world.GetPool<DamageStatComponent>();
    _attackDistancePool = &world.GetPool<AttackDistanceStatComponent>();
    _movementSpeedPool = &world.GetPool<MovementSpeedStatComponent>();
    _criticalChancePool = &world.GetPool<CriticalChanceStatComponent>();
    _criticalMultiplierPool = &world.GetPool<CriticalMultiplierStatComponent>();
    _cooldownReductionPool = &world.GetPool<CooldownStatComponent>();
    _projectileSpeedPool = &world.GetPool<ProjectileSpeedStatComponent>();
    _projectilePiercePool = &world.GetPool<ProjectilePierceStatComponent>();
    _projectileCountPool = &world.GetPool<ProjectileCountStatComponent>();
    _aoePool = &world.GetPool<AoEStatComponent>();
    _armorPool = &world.GetPool<ArmorStatComponent>();
    _vampirismPool = &world.GetPool<VampirismStatComponent>();
    _experienceMultiplierPool = &world.GetPool<ExperienceMultiplierStatComponent>();
    _experienceCollectDistancePool = &world.GetPool<ExperienceCollectDistanceStatComponent>();
    _durationPool = &world.GetPool<DurationStatComponent>();
    _timeBoundStatModifierPool = &world.GetPool<TimeBoundStatModifierComponent>();
    _healPool = &world.GetPool<HealComponent>();
}

void StatsService::CreateStats(int ent, std::span<const Data::Stat> stats) {
    for (const Data::Stat& stat : stats) {
        SetBaseStat(ent, stat.Type, stat.Value);
    }
}

void StatsService::SetBaseStat(int ent, Data::StatType statType, float value) {
    // Returns early because WithPool would throw for such a type.
    if (!Data::IsDefined(statType)) {
        return;
    }
    // A negative base value stands for an unbounded stat.
    const float stored = value < 0.0f ? std::numeric_limits<float>::max() : value;
    // For AoE, Armor and ExperienceMultiplier this also drops the modifiers added so far in the
    // frame.
    WithPool(statType, "statType",
             [&](auto& pool) { ecs::EcsFilterExtensions::GetOrAdd(pool, ent).SetBaseValue(stored); });
}

void StatsService::ModifyStat(int ent, Data::StatType statType, const Data::StatModifier& modifier) {
    WithPool(statType, "statType",
             [&](auto& pool) { ecs::EcsFilterExtensions::GetOrAdd(pool, ent).AddModifier(modifier); });
}

// The value is recomputed from the base and the current modifiers on each call, so a read in
// mid-frame misses bonuses that are added later.
float StatsService::Get(int ent, Data::StatType type) const {
    return WithPool(type, "type", [ent](auto& pool) { return pool.Has(ent) ? pool.Get(ent).Value() : 0.0f; });
}

bool StatsService::Has(int ent, Data::StatType type) const {
    return WithPool(type, "type", [ent](auto& pool) { return pool.Has(ent); });
}

// Requests accumulate: healing by 5 and then by 3 leaves 8 in the component.
void StatsService::HealEnt(int ent, float value) {
    ecs::EcsFilterExtensions::GetOrAdd(*_healPool, ent).Value += value;
}

// The object's remaining time is counted down in place, so granting one object to two entities
// would make it run out twice as fast.
void StatsService::AddTimeBoundStatModifier(std::shared_ptr<TimeBoundStatModifier> modifier, int ent) {
    ecs::EcsFilterExtensions::GetOrAdd(*_timeBoundStatModifierPool, ent).TryAddModifier(std::move(modifier));
}

} // namespace Services::Core
