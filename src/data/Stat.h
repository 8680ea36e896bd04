#pragma once

#include "data/StatType.h"

namespace Data {

// One entry of a unit preset's stats: the base value a new unit starts with.
struct Stat {
    StatType Type = StatType::MaxHealth;
    float Value = 0.0f;
};

} // namespace Data
