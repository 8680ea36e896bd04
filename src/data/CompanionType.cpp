/*
 * Names the companion types and builds preset ids from those names, so renaming a type here also
 * changes the ids looked up in the companion table.
 */
#include "data/CompanionType.h"

namespace Data {

std::string_view CompanionTypeName(CompanionType type) {
    switch (type) {
    case CompanionType::None:
        return "None";
    case CompanionType::Knife:
        return "Knife";
    case CompanionType::MachineGun:
        return "MachineGun";
    case CompanionType::Rpg:
        return "Rpg";
    case CompanionType::Famas:
        return "Famas";
    case CompanionType::LaserStrike:
        return "LaserStrike";
    case CompanionType::Sniper:
        return "Sniper";
    }
    // For a value outside the enum, CompanionPresetId is left with the grade alone, such as "3".
    return {};
}

std::string CompanionPresetId(CompanionType type, int grade) {
    return std::string(CompanionTypeName(type)) + std::to_string(grade);
}

} // namespace Data
