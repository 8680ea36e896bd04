/*
 * Converts StatType to and from its name through one table, used by index in one direction and
 * searched linearly in the other.
 */
#include "core/stats/StatType.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Data {

namespace {

// A new stat needs its name at the position of its enum value; std::array accepts a shorter list
// and fills the rest with null pointers.
constexpr std::array<const char*, STAT_TYPES_COUNT> NAMES = {
    "MaxHealth",
    "HealthRegeneration",
    "Damage",
    "AttackDistance",
    "MovementSpeed",
    "CriticalChance",
    "CriticalMultiplier",
    "Cooldown",
    "ProjectileSpeed",
    "ProjectilePierce",
    "ProjectileCount",
    "AoE",
    "Armor",
    "Vampirism",
    "ExperienceMultiplier",
    "CollectDistance",
    "Duration",
};

} // namespace

const char* ToString(StatType type) {
    // Checked before indexing, since a value cast from an arbitrary integer could reach past the
    // table.
    if (!IsDefined(type)) {
        throw std::out_of_range("type is not a StatType: " + std::to_string(static_cast<int32_t>(type)));
    }
    return NAMES[static_cast<std::size_t>(type)];
}

bool TryParseStatType(std::string_view name, StatType& type) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (name == NAMES[i]) {
            type = static_cast<StatType>(i);
            return true;
        }
    }
    return false;
}

} // namespace Data
