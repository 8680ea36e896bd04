#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

// The values are stored in configuration assets: never renumber them.
enum class WeaponType : int32_t {
    None = 0,
    Melee = 1,
    SimpleProjectile = 2,
    InstantDamage = 3,
    IncreaseDamageAura = 4,
    ExplosionProjectile = 5,
    Boomerang = 6,
};

inline constexpr int32_t WEAPON_TYPES_COUNT = 7;

// The side a weapon attacks. Player and Enemy are also the tags of the scene objects of each side.
enum class TargetType : int32_t {
    None = 0,
    Player = 1,
    Enemy = 2,
};

inline constexpr int32_t TARGET_TYPES_COUNT = 3;

enum class WeaponPickTargetType : int32_t {
    Closest = 0,
    Random = 1,
};

inline constexpr int32_t WEAPON_PICK_TARGET_TYPES_COUNT = 2;

// Enumerator names, as configuration files write them. A value outside its enumeration throws
// std::out_of_range naming "type".
const char* ToString(WeaponType type);
const char* ToString(TargetType type);
const char* ToString(WeaponPickTargetType type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseWeaponType(std::string_view name, WeaponType& type);
bool TryParseTargetType(std::string_view name, TargetType& type);
bool TryParseWeaponPickTargetType(std::string_view name, WeaponPickTargetType& type);

} // namespace Data
