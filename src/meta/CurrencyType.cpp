/*
 * Converts currencies to their save-file names and back through one shared table, so both
 * directions agree.
 */
#include "meta/CurrencyType.h"

#include "utils/EnumNames.h"

namespace Data {
namespace {

// Listed in enum value order.
constexpr std::array<const char*, 3> NAMES = {"Soft", "Hard", "Energy"};

} // namespace

std::string_view CurrencyTypeName(CurrencyType type) {
    return Utils::EnumName(type, NAMES, "CurrencyType");
}

bool TryParseCurrencyType(std::string_view name, CurrencyType& type) {
    return Utils::TryParseEnum(name, NAMES, type);
}

} // namespace Data
