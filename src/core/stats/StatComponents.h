#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "core/stats/StatComponent.h"
#include "data/StatTable.h"

namespace ECS::Components {

// The component of one stat, its pool the stat's own; its behaviour follows the stat's row of
// Data::STAT_TABLE.
template <Data::StatType TYPE>
struct StatComponentOf
    : StatComponent<TYPE, Data::STAT_TABLE[static_cast<std::size_t>(TYPE)].SetBaseDropsModifiers
                              ? OnSetBaseValue::DropModifiers
                              : OnSetBaseValue::KeepModifiers> {};

// The stats the systems read by pool.
using MaxHealthStatComponent = StatComponentOf<Data::StatType::MaxHealth>;
using HealthRegenerationStatComponent = StatComponentOf<Data::StatType::HealthRegeneration>;
using DamageStatComponent = StatComponentOf<Data::StatType::Damage>;
using ArmorStatComponent = StatComponentOf<Data::StatType::Armor>;
using VampirismStatComponent = StatComponentOf<Data::StatType::Vampirism>;

namespace detail {

template <std::size_t... INDICES>
std::tuple<StatComponentOf<static_cast<Data::StatType>(INDICES)>...>
    StatComponentsOf(std::index_sequence<INDICES...>);

} // namespace detail

// One per row of the stat table, in StatType order.
using StatComponentTypes =
    decltype(detail::StatComponentsOf(std::make_index_sequence<Data::STAT_TYPES_COUNT>{}));

} // namespace ECS::Components
