/*
 * Converts ModifyType to and from its name through one table, kept in enumerator order: Multiply
 * is 2 and sits at index 2.
 */
#include "data/ModifyType.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

constexpr std::array<const char*, MODIFY_TYPES_COUNT> NAMES = {"Plus", "Minus", "Multiply", "Divide"};

} // namespace

const char* ToString(ModifyType type) {
    return Utils::EnumName(type, NAMES, "ModifyType");
}
bool TryParseModifyType(std::string_view name, ModifyType& type) {
    return Utils::TryParseEnum(name, NAMES, type);
}

} // namespace Data
