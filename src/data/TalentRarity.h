#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

// Chooses only how a talent's card looks; written by name in the talent table.
enum class TalentRarity : int32_t {
    Common = 0,
    Rare = 1,
    Epic = 2,
    Legendary = 3,
};

inline constexpr int32_t TALENT_RARITIES_COUNT = 4;

// Throws std::out_of_range naming "type" for a value outside the enumeration.
const char* ToString(TalentRarity type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseTalentRarity(std::string_view name, TalentRarity& type);

} // namespace Data
