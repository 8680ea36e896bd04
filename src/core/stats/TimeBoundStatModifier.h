#pragma once

#include <string>

#include "data/StatModifier.h"
#include "data/StatType.h"

namespace ECS::Components {

// Held by shared pointer: the same object stays in its component's list while its time runs down.
struct TimeBoundStatModifier {
    std::string Issuer;
    Data::StatType Stat = Data::StatType::MaxHealth;
    Data::StatModifier StatModifier;
    // Seconds of game time left.
    float Time = 0.0f;
};

} // namespace ECS::Components
