#pragma once

#include "data/CompanionType.h"

namespace ECS::Components {

// On an experience orb: its worth before the player's multiplier.
struct ExperienceComponent {
    float Value = 0.0f;
};

// A request on the player's entity for a new companion, consumed by the next frame's squad update.
struct AddCompanionComponent {
    Data::CompanionType Type = Data::CompanionType::None;
    int Grade = 0;
};

} // namespace ECS::Components
