#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>

#include "core/stats/HealComponent.h"
#include "core/stats/StatComponents.h"
#include "core/stats/TimeBoundStatModifierComponent.h"
#include "data/Stat.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/Pool.h"
#include "ecs/World.h"

namespace Services::Core {

// The one way in to unit stats. Entities are plain ones of the level's world, alive by the caller's check.
class StatsService final : public ecs::IInitWithWorld {
public:
    void InitWithWorld(ecs::World& world) override;

    // In list order, so a stat listed twice ends with the later value.
    void CreateStats(int ent, std::span<const Data::Stat> stats);
    // A negative value is stored as the largest finite float; a statType outside the enumeration is ignored.
    void SetBaseStat(int ent, Data::StatType statType, float value);
    // Creates the stat at base 0 if the entity lacks it. Throws std::out_of_range naming "statType".
    void ModifyStat(int ent, Data::StatType statType, const Data::StatModifier& modifier);
    // The effective value, 0 for a stat the entity lacks. Throws std::out_of_range naming "type".
    float Get(int ent, Data::StatType type) const;
    // Throws std::out_of_range naming "type".
    bool Has(int ent, Data::StatType type) const;
    void HealEnt(int ent, float value);
    // Whether the modifier was accepted is deliberately not reported.
    void AddTimeBoundStatModifier(std::shared_ptr<ECS::Components::TimeBoundStatModifier> modifier, int ent);

private:
    template <class Components> struct PoolsOf;
    template <class... T> struct PoolsOf<std::tuple<T...>> { using Type = std::tuple<ecs::Pool<T>*...>; };
    using StatPools = PoolsOf<ECS::Components::StatComponentTypes>::Type;

    template <std::size_t I, class F> static decltype(auto) CallWithPool(const StatPools& pools, F& action) {
        return action(*std::get<I>(pools));
    }

    // A jump through a table made from the stat table, so Get, called thousands of times a frame, costs
    // one indirect call.
    template <class F>
    decltype(auto) WithPool(Data::StatType type, const char* parameterName, F&& action) const;

    // In StatType order.
    StatPools _statPools{};
    ecs::Pool<ECS::Components::TimeBoundStatModifierComponent>* _timeBoundStatModifierPool = nullptr;
    ecs::Pool<ECS::Components::HealComponent>* _healPool = nullptr;
};

template <class F>
decltype(auto) StatsService::WithPool(Data::StatType type, const char* parameterName, F&& action) const {
    using Result = decltype(action(*std::get<0>(_statPools)));
    using Call = Result (*)(const StatPools&, F&);
    static constexpr auto CALLS = []<std::size_t... INDICES>(std::index_sequence<INDICES...>) {
        return std::array<Call, sizeof...(INDICES)>{&CallWithPool<INDICES, F>...};
    }
    (std::make_index_sequence<Data::STAT_TYPES_COUNT>{});
    if (!Data::IsDefined(type)) {
        throw std::out_of_range(std::string(parameterName) +
                                " is not a StatType: " + std::to_string(static_cast<int32_t>(type)));
    }
    return CALLS[static_cast<std::size_t>(type)](_statPools, action);
}

} // namespace Services::Core
