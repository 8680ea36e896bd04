/*
 * Gives each stat a component type of its own and lists those types in a tuple whose positions
 * equal the StatType values. ResetStatToBaseSystem expands the tuple into one pool and filter per
 * stat, so a type left out of it would never have its modifiers cleared. The assertions at the end
 * turn a wrong count or order into a build error.
 */
#pragma once

#include <cstddef>
#include <tuple>
#include <utility>

#include "core/stats/StatComponent.h"

namespace ECS::Components {

struct MaxHealthStatComponent : StatComponent<Data::StatType::MaxHealth> {};
struct HealthRegenerationStatComponent : StatComponent<Data::StatType::HealthRegeneration> {};
struct DamageStatComponent : StatComponent<Data::StatType::Damage> {};
struct AttackDistanceStatComponent : StatComponent<Data::StatType::AttackDistance> {};
struct MovementSpeedStatComponent : StatComponent<Data::StatType::MovementSpeed> {};
struct CriticalChanceStatComponent : StatComponent<Data::StatType::CriticalChance> {};
struct CriticalMultiplierStatComponent : StatComponent<Data::StatType::CriticalMultiplier> {};
struct CooldownStatComponent : StatComponent<Data::StatType::Cooldown> {};
struct ProjectileSpeedStatComponent : StatComponent<Data::StatType::ProjectileSpeed> {};
struct ProjectilePierceStatComponent : StatComponent<Data::StatType::ProjectilePierce> {};
struct ProjectileCountStatComponent : StatComponent<Data::StatType::ProjectileCount> {};
// Setting the base value of this stat also discards the modifiers already added in the frame, so
// the base has to be set before the bonuses.
struct AoEStatComponent : StatComponent<Data::StatType::AoE, OnSetBaseValue::DropModifiers> {};
struct ArmorStatComponent : StatComponent<Data::StatType::Armor, OnSetBaseValue::DropModifiers> {};
struct VampirismStatComponent : StatComponent<Data::StatType::Vampirism> {};
struct ExperienceMultiplierStatComponent
    : StatComponent<Data::StatType::ExperienceMultiplier, OnSetBaseValue::DropModifiers> {};
// Bound to StatType::CollectDistance although the type has a longer name; the order check compares
// STAT_TYPE, not names.
struct ExperienceCollectDistanceStatComponent : StatComponent<Data::StatType::CollectDistance> {};
struct DurationStatComponent : StatComponent<Data::StatType::Duration> {};

// All seventeen, in StatType order.
using StatComponentTypes =
    std::tuple<MaxHealthStatComponent, HealthRegenerationStatComponent, DamageStatComponent,
               AttackDistanceStatComponent, MovementSpeedStatComponent, CriticalChanceStatComponent,
               CriticalMultiplierStatComponent, CooldownStatComponent, ProjectileSpeedStatComponent,
               ProjectilePierceStatComponent, ProjectileCountStatComponent, AoEStatComponent,
               ArmorStatComponent, VampirismStatComponent, ExperienceMultiplierStatComponent,
               ExperienceCollectDistanceStatComponent, DurationStatComponent>;

namespace detail {

// Folds one comparison per index: for index 2 it checks that DamageStatComponent::STAT_TYPE equals
// the StatType with value 2.
template <std::size_t... INDICES> constexpr bool IsInStatTypeOrder(std::index_sequence<INDICES...>) {
    return ((std::tuple_element_t<INDICES, StatComponentTypes>::STAT_TYPE ==
             static_cast<Data::StatType>(INDICES)) &&
            ...);
}

} // namespace detail

// The count needs its own check, because the order check visits STAT_TYPES_COUNT positions and
// would not notice an extra type at the end.
static_assert(std::tuple_size_v<StatComponentTypes> == Data::STAT_TYPES_COUNT);
static_assert(detail::IsInStatTypeOrder(std::make_index_sequence<Data::STAT_TYPES_COUNT>{}));

} // namespace ECS::Components
