/*
 * Gives the aura enums the names that configuration files use. Each table lists its names in
 * ascending enumerator value, so that position and value agree: "Player" is at index 2, the value
 * of AuraAffectType::Player.
 */
#include "data/AuraEnums.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {
namespace {

constexpr std::array<const char*, AURA_TYPES_COUNT> AURA_TYPE_NAMES = {"None", "DamageIncreaseAura"};
constexpr std::array<const char*, AURA_AFFECT_TYPES_COUNT> AURA_AFFECT_TYPE_NAMES = {"All", "Enemies",
                                                                                     "Player"};

} // namespace

const char* ToString(AuraType type) {
    return Utils::EnumName(type, AURA_TYPE_NAMES, "AuraType");
}
const char* ToString(AuraAffectType type) {
    return Utils::EnumName(type, AURA_AFFECT_TYPE_NAMES, "AuraAffectType");
}

} // namespace Data
