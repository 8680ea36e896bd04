/*
 * Routes each stat read or write to the component pool of that stat's type, so an entity has a
 * stat exactly when it has a component in that pool. InitWithWorld must run first, because the
 * other methods dereference the pool pointers it fills. Writes create a missing component through
 * GetOrAdd, while Get and Has leave the pools unchanged.
 */
#include "core/stats/StatsService.h"

#include <limits>
#include <tuple>
#include <utility>

#include "ecs/EcsFilterExtensions.h"

namespace Services::Core {

using namespace ECS::Components;

namespace {

template <class T> void FetchPool(ecs::World& world, ecs::Pool<T>*& pool) {
    pool = &world.GetPool<T>();
}

} // namespace

void StatsService::InitWithWorld(ecs::World& world) {
    // The component type is deduced from each pointer in the tuple, so a stat added to
    // StatComponentTypes is fetched here without a further line.
    std::apply([&world](auto&... pools) { (FetchPool(world, pools), ...); }, _statPools);
    _timeBoundStatModifierPool = &world.GetPool<TimeBoundStatModifierComponent>();
    _healPool = &world.GetPool<HealComponent>();
}

void StatsService::CreateStats(int ent, std::span<const Data::Stat> stats) {
    for (const Data::Stat& stat : stats) {
        SetBaseStat(ent, stat.Type, stat.Value);
    }
}

void StatsService::SetBaseStat(int ent, Data::StatType statType, float value) {
    // WithPool would throw for such a type; this early return makes the call a silent no-op.
    if (!Data::IsDefined(statType)) {
        return;
    }
    // A negative base value stands for an unbounded stat.
    const float stored = value < 0.0f ? std::numeric_limits<float>::max() : value;
    WithPool(statType, "statType",
             [&](auto& pool) { ecs::EcsFilterExtensions::GetOrAdd(pool, ent).SetBaseValue(stored); });
}

void StatsService::ModifyStat(int ent, Data::StatType statType, const Data::StatModifier& modifier) {
    WithPool(statType, "statType",
             [&](auto& pool) { ecs::EcsFilterExtensions::GetOrAdd(pool, ent).AddModifier(modifier); });
}

float StatsService::Get(int ent, Data::StatType type) const {
    return WithPool(type, "type", [ent](auto& pool) { return pool.Has(ent) ? pool.Get(ent).Value() : 0.0f; });
}

bool StatsService::Has(int ent, Data::StatType type) const {
    return WithPool(type, "type", [ent](auto& pool) { return pool.Has(ent); });
}

void StatsService::HealEnt(int ent, float value) {
    // Requests add up: 5 and then 3 raise Value by 8.
    ecs::EcsFilterExtensions::GetOrAdd(*_healPool, ent).Value += value;
}

void StatsService::AddTimeBoundStatModifier(std::shared_ptr<TimeBoundStatModifier> modifier, int ent) {
    ecs::EcsFilterExtensions::GetOrAdd(*_timeBoundStatModifierPool, ent).TryAddModifier(std::move(modifier));
}

} // namespace Services::Core
