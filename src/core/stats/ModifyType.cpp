/*
 * Converts ModifyType to and from text through one table indexed by the enum value, so the order
 * of the names is the order of the values.
 */
#include "core/stats/ModifyType.h"

#include <array>
#include <stdexcept>
#include <string>

namespace Data {

namespace {

constexpr std::array<const char*, MODIFY_TYPES_COUNT> NAMES = {"Plus", "Minus", "Multiply", "Divide"};

} // namespace

const char* ToString(ModifyType type) {
    if (!IsDefined(type)) {
        throw std::out_of_range("type is not a ModifyType: " + std::to_string(static_cast<int32_t>(type)));
    }
    return NAMES[static_cast<std::size_t>(type)];
}

// Matching is exact and case-sensitive; on failure the output keeps its earlier value.
bool TryParseModifyType(std::string_view name, ModifyType& type) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (name == NAMES[i]) {
            type = static_cast<ModifyType>(i);
            return true;
        }
    }
    return false;
}

} // namespace Data
