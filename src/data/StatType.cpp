/*
 * Converts StatType to and from its name, with one table serving both directions so that written
 * names read back as the same stat.
 */
#include "data/StatType.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

// In enumerator order. A surplus name does not compile, but a forgotten one leaves a null pointer
// at the end.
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
    return Utils::EnumName(type, NAMES, "StatType");
}
bool TryParseStatType(std::string_view name, StatType& type) {
    return Utils::TryParseEnum(name, NAMES, type);
}

} // namespace Data
