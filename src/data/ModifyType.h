#pragma once

#include <cstdint>
#include <string_view>

namespace Data {

// How a modifier's operand combines with a stat; stored as its integer in configuration and saves.
enum class ModifyType : int32_t {
    Plus = 0,
    Minus = 1,
    Multiply = 2,
    Divide = 3,
};

inline constexpr int32_t MODIFY_TYPES_COUNT = 4;

constexpr bool IsDefined(ModifyType type) {
    const auto value = static_cast<int32_t>(type);
    return value >= 0 && value < MODIFY_TYPES_COUNT;
}

// Throws std::out_of_range naming "type" for a value outside the enumeration.
const char* ToString(ModifyType type);

// Exact, case-sensitive match of an enumerator's name; `type` is left untouched on failure.
bool TryParseModifyType(std::string_view name, ModifyType& type);

} // namespace Data
