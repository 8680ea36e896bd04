/*
 * Gives each companion type a fixed number, with None as zero.
 */
#pragma once

#include <cstdint>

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

} // namespace Data
