/*
 * Converts the weapon enumerations to and from their names. Both directions share one table per
 * enumeration, where a name's index is the enumerator's value, so the tables must follow the
 * enumerators' order, starting at 0.
 */
#include "core/combat/WeaponEnums.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace Data {

namespace {

// A count raised without adding a name still compiles and leaves a null pointer at the end, so
// extend both together.
constexpr std::array<const char*, WEAPON_TYPES_COUNT> WEAPON_TYPE_NAMES = {
    "None", "Melee", "SimpleProjectile", "InstantDamage", "IncreaseDamageAura", "ExplosionProjectile", "Boomerang",
};

constexpr std::array<const char*, TARGET_TYPES_COUNT> TARGET_TYPE_NAMES = {"None", "Player", "Enemy"};

constexpr std::array<const char*, WEAPON_PICK_TARGET_TYPES_COUNT> WEAPON_PICK_TARGET_TYPE_NAMES = {"Closest",
                                                                                                   "Random"};

template <class E, std::size_t N>
const char* NameOf(E type, const std::array<const char*, N>& names, const char* typeName) {
    // The value is tested for being negative while still signed; converted first, -1 would become
    // a huge index and the error text would lose the real value.
    const auto value = static_cast<int32_t>(type);
    if (value < 0 || static_cast<std::size_t>(value) >= N) {
        throw std::out_of_range(std::string("type is not a ") + typeName + ": " + std::to_string(value));
    }
    return names[static_cast<std::size_t>(value)];
}

// Names must match exactly, including case: "Random" gives index 1, while "random" returns false.
// On failure the output keeps its previous value, so a caller can set a default beforehand.
template <class E, std::size_t N>
bool Parse(std::string_view name, const std::array<const char*, N>& names, E& type) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) {
            type = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

} // namespace

const char* ToString(WeaponType type) { return NameOf(type, WEAPON_TYPE_NAMES, "WeaponType"); }
const char* ToString(TargetType type) { return NameOf(type, TARGET_TYPE_NAMES, "TargetType"); }
const char* ToString(WeaponPickTargetType type) {
    return NameOf(type, WEAPON_PICK_TARGET_TYPE_NAMES, "WeaponPickTargetType");
}

bool TryParseWeaponType(std::string_view name, WeaponType& type) { return Parse(name, WEAPON_TYPE_NAMES, type); }
bool TryParseTargetType(std::string_view name, TargetType& type) { return Parse(name, TARGET_TYPE_NAMES, type); }
bool TryParseWeaponPickTargetType(std::string_view name, WeaponPickTargetType& type) {
    return Parse(name, WEAPON_PICK_TARGET_TYPE_NAMES, type);
}

} // namespace Data
