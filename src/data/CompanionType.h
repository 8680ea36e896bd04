#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace Data {

enum class CompanionType : int32_t {
    None = 0,
    Knife = 1,
    MachineGun = 2,
    Rpg = 3,
    Famas = 4,
    LaserStrike = 5,
    Sniper = 6,
};

// Companions run from grade 1 to this.
inline constexpr int MAX_COMPANION_GRADE = 6;

// Every type that can be offered, in ascending value order.
inline constexpr std::array<CompanionType, 6> OFFERED_COMPANION_TYPES = {
    CompanionType::Knife, CompanionType::MachineGun,  CompanionType::Rpg,
    CompanionType::Famas, CompanionType::LaserStrike, CompanionType::Sniper,
};

// The enumerator's name ("MachineGun"); empty for a value outside the enumeration.
std::string_view CompanionTypeName(CompanionType type);
// The id of the companion preset of a type at a grade: its name followed by the grade ("Rpg3").
std::string CompanionPresetId(CompanionType type, int grade);

} // namespace Data
