#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/ConfigRanges.h"
#include "data/FloatRange.h"

namespace Data {

// A unit's stats. The values are stored in save files and configuration assets: never renumber them;
// a new stat goes last, here and in STAT_TABLE below.
enum class StatType : int32_t {
    MaxHealth = 0,
    HealthRegeneration = 1,
    Damage = 2,
    AttackDistance = 3,
    MovementSpeed = 4,
    CriticalChance = 5,
    CriticalMultiplier = 6,
    Cooldown = 7,
    ProjectileSpeed = 8,
    ProjectilePierce = 9,
    ProjectileCount = 10,
    AoE = 11,
    Armor = 12,
    Vampirism = 13,
    ExperienceMultiplier = 14,
    CollectDistance = 15,
    Duration = 16,
};

// What the game knows of a stat. Its stat component, the stats service's pool and the modifier reset
// follow from the row (core/stats); its name and range are what configuration files are read with.
struct StatInfo {
    StatType Type = StatType::MaxHealth;
    // As configuration and save files write it.
    std::string_view Name;
    // How a unit preset may set the base value.
    FloatRange Range;
    // Every unit preset lists it: the game has no sound value for a unit without it.
    bool Required = false;
    // Setting the base value drops the modifiers added so far in the frame.
    bool SetBaseDropsModifiers = false;
};

namespace StatLimits {
// Health, damage, armour and regeneration per second: a typo guard, far above any balance.
inline constexpr float MAX_AMOUNT = 1.0e6f;
// World units; the navigation mesh samples within 100 and no arena is wider.
inline constexpr float MAX_DISTANCE = 100.0f;
// World units per second: 1.7 units a frame at 60 fps already steps over a unit's contact sphere.
inline constexpr float MAX_SPEED = 100.0f;
// Size, damage and experience factors.
inline constexpr float MAX_FACTOR = 100.0f;
// A burst locks one target per frame, so a count of N takes N frames.
inline constexpr float MAX_PROJECTILE_COUNT = 100.0f;
inline constexpr float MAX_PIERCE = 1000.0f;
} // namespace StatLimits

// One row per stat, in StatType order.
inline constexpr auto STAT_TABLE = std::to_array<StatInfo>({
    // 0 dies on the first frame; a missing one reads 0.
    {StatType::MaxHealth, "MaxHealth", {0.0f, StatLimits::MAX_AMOUNT, true}, true},
    {StatType::HealthRegeneration, "HealthRegeneration", {0.0f, StatLimits::MAX_AMOUNT}},
    {StatType::Damage, "Damage", {0.0f, StatLimits::MAX_AMOUNT}},
    {StatType::AttackDistance, "AttackDistance", {0.0f, StatLimits::MAX_DISTANCE}},
    {StatType::MovementSpeed, "MovementSpeed", {0.0f, StatLimits::MAX_SPEED}},
    // A probability: a hit is critical when the chance exceeds a draw in [0, 1].
    {StatType::CriticalChance, "CriticalChance", {0.0f, 1.0f}},
    // Below 1 a critical hit would deal less than a normal one.
    {StatType::CriticalMultiplier, "CriticalMultiplier", {1.0f, StatLimits::MAX_FACTOR}},
    // Every unit has a weapon; 0 (or a missing stat, which reads 0) attacks every frame.
    {StatType::Cooldown, "Cooldown", COOLDOWN_RANGE, true},
    {StatType::ProjectileSpeed, "ProjectileSpeed", {0.0f, StatLimits::MAX_SPEED}},
    {StatType::ProjectilePierce, "ProjectilePierce", {0.0f, StatLimits::MAX_PIERCE}},
    {StatType::ProjectileCount, "ProjectileCount", {0.0f, StatLimits::MAX_PROJECTILE_COUNT}},
    {StatType::AoE, "AoE", {0.0f, StatLimits::MAX_FACTOR}, false, true},
    // Subtracted from every hit; a large value only makes the unit immune.
    {StatType::Armor, "Armor", {0.0f, StatLimits::MAX_AMOUNT}, false, true},
    // The share of dealt damage healed back.
    {StatType::Vampirism, "Vampirism", {0.0f, 1.0f}},
    {StatType::ExperienceMultiplier, "ExperienceMultiplier", {0.0f, StatLimits::MAX_FACTOR}, false, true},
    {StatType::CollectDistance, "CollectDistance", {0.0f, StatLimits::MAX_DISTANCE}},
    // Lifetime of projectiles and auras.
    {StatType::Duration, "Duration", TIME_RANGE},
});

inline constexpr int32_t STAT_TYPES_COUNT = static_cast<int32_t>(STAT_TABLE.size());

namespace detail {
constexpr bool StatTableInOrder() {
    for (std::size_t i = 0; i < STAT_TABLE.size(); ++i) {
        if (static_cast<std::size_t>(STAT_TABLE[i].Type) != i || STAT_TABLE[i].Name.empty()) {
            return false;
        }
    }
    return true;
}
} // namespace detail
static_assert(detail::StatTableInOrder(), "STAT_TABLE lists every StatType once, in order, each named");

constexpr bool IsDefined(StatType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < STAT_TYPES_COUNT;
}

// The row of a stat inside the enumeration; std::out_of_range naming "type" outside it.
const StatInfo& InfoOf(StatType type);

} // namespace Data
