#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

// The values are stored in configuration assets: never renumber them.
enum class AuraType : int32_t {
    None = 0,
    DamageIncreaseAura = 1,
};

inline constexpr int32_t AURA_TYPES_COUNT = 2;

enum class AuraAffectType : int32_t {
    All = 0,
    Enemies = 1,
    Player = 2,
};

inline constexpr int32_t AURA_AFFECT_TYPES_COUNT = 3;

// Enumerator names, as configuration files write them. A value outside its enumeration throws
// std::out_of_range naming "type".
const char* ToString(AuraType type);
const char* ToString(AuraAffectType type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.

} // namespace Data
