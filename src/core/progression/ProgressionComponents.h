#pragma once

#include <string_view>

#include "data/CompanionType.h"

namespace ECS::Components {

// The tag of an orb lying on the ground; a collected orb loses it, so no query finds it twice.
inline constexpr std::string_view EXPERIENCE_TAG = "Experience";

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
