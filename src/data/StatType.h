#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

// The values are stored in save files and configuration assets: never renumber them.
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

inline constexpr int32_t STAT_TYPES_COUNT = 17;

constexpr bool IsDefined(StatType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < STAT_TYPES_COUNT;
}

// The enumerator's name, as configuration and save files write it. Throws std::out_of_range naming
// "type" for a value outside the enumeration.
const char* ToString(StatType type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseStatType(std::string_view name, StatType& type);

} // namespace Data
