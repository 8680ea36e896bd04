/*
 * Converts the three weapon enumerations to and from their names. Each has one table that serves
 * both ToString and its TryParse function, so the two directions cannot drift apart.
 */
#include "data/WeaponEnums.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

// The position is the value: Boomerang is 6 and stands seventh. Inserting a name in the middle
// would shift the meaning of those after it.
constexpr std::array<const char*, WEAPON_TYPES_COUNT> WEAPON_TYPE_NAMES = {
    "None",      "Melee", "SimpleProjectile", "InstantDamage", "IncreaseDamageAura", "ExplosionProjectile",
    "Boomerang",
};

constexpr std::array<const char*, TARGET_TYPES_COUNT> TARGET_TYPE_NAMES = {"None", "Player", "Enemy"};

// There is no None here, so index 0 is a real choice, Closest.
constexpr std::array<const char*, WEAPON_PICK_TARGET_TYPES_COUNT> WEAPON_PICK_TARGET_TYPE_NAMES = {"Closest",
                                                                                                   "Random"};

} // namespace

const char* ToString(WeaponType type) {
    return Utils::EnumName(type, WEAPON_TYPE_NAMES, "WeaponType");
}
const char* ToString(TargetType type) {
    return Utils::EnumName(type, TARGET_TYPE_NAMES, "TargetType");
}
const char* ToString(WeaponPickTargetType type) {
    return Utils::EnumName(type, WEAPON_PICK_TARGET_TYPE_NAMES, "WeaponPickTargetType");
}

// "None" is in the table and therefore parses successfully as a weapon type.
bool TryParseWeaponType(std::string_view name, WeaponType& type) {
    return Utils::TryParseEnum(name, WEAPON_TYPE_NAMES, type);
}
bool TryParseTargetType(std::string_view name, TargetType& type) {
    return Utils::TryParseEnum(name, TARGET_TYPE_NAMES, type);
}
bool TryParseWeaponPickTargetType(std::string_view name, WeaponPickTargetType& type) {
    return Utils::TryParseEnum(name, WEAPON_PICK_TARGET_TYPE_NAMES, type);
}

} // namespace Data
