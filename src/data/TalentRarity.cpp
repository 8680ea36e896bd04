/*
 * Converts rarities to and from names through one array kept in enumerator order: Epic is 2, so
 * its name sits at index 2.
 */
#include "data/TalentRarity.h"

#include <array>

#include "utils/EnumNames.h"

namespace Data {

namespace {

constexpr std::array<const char*, TALENT_RARITIES_COUNT> NAMES = {"Common", "Rare", "Epic", "Legendary"};

} // namespace

const char* ToString(TalentRarity type) {
    return Utils::EnumName(type, NAMES, "TalentRarity");
}
bool TryParseTalentRarity(std::string_view name, TalentRarity& type) {
    return Utils::TryParseEnum(name, NAMES, type);
}

} // namespace Data
