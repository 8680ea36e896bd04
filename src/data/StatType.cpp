/*
 * Looks up a stat's table row and converts stats to and from names. The names are copied from
 * STAT_TABLE at compile time, and a stat's value is its row index, so row order must follow the
 * enumerator values.
 */
#include "data/StatType.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "utils/EnumNames.h"

namespace Data {

namespace {

// The table's names are literals, so their data is terminated.
constexpr std::array<const char*, STAT_TYPES_COUNT> NAMES = [] {
    std::array<const char*, STAT_TYPES_COUNT> names{};
    for (std::size_t i = 0; i < names.size(); ++i) {
        names[i] = STAT_TABLE[i].Name.data();
    }
    return names;
}();

} // namespace

const StatInfo& InfoOf(StatType type) {
    // Must precede the cast, which would turn -1 into a huge index.
    if (!IsDefined(type)) {
        throw std::out_of_range("type is not a StatType: " + std::to_string(static_cast<int32_t>(type)));
    }
    return STAT_TABLE[static_cast<std::size_t>(type)];
}

const char* ToString(StatType type) {
    return Utils::EnumName(type, NAMES, "StatType");
}
bool TryParseStatType(std::string_view name, StatType& type) {
    return Utils::TryParseEnum(name, NAMES, type);
}

} // namespace Data
