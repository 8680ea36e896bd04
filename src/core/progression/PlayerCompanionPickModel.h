#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/CompanionType.h"

namespace Data {
struct UnitPreset;
}

namespace Models {

using Data::MAX_COMPANION_GRADE;

// A companion of the squad as the pick popup shows it.
struct OwnCompanionModel {
    int Grade = 0;
    // The picture of the grade's preset.
    std::string Icon;
    Data::CompanionType CompanionType = Data::CompanionType::None;
};

// One entry of an offer: a new companion (CurrentGrade 0, no current preset) or an owned one a grade up.
struct PickedCompanionModel {
    Data::CompanionType CompanionType = Data::CompanionType::None;
    const Data::UnitPreset* CurrentGradePreset = nullptr;
    const Data::UnitPreset* NextGradePreset = nullptr;
    int CurrentGrade = 0;
};

// The offer on screen and the player's answer to it.
struct PlayerCompanionPickModel {
    // Refilled before each offer, in the squad's order.
    std::vector<OwnCompanionModel> OwnCompanions;
    // In display order; empty entries are not shown.
    std::optional<PickedCompanionModel> Companion1;
    std::optional<PickedCompanionModel> Companion2;
    std::optional<PickedCompanionModel> Companion3;
    // Set by the popup to the chosen entry; cleared once the pick is applied.
    std::optional<PickedCompanionModel> PickedCompanion;
};

} // namespace Models
