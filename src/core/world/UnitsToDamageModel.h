#pragma once

#include <glm/vec3.hpp>

#include "utils/OrderedMap.h"

namespace Models {

// This frame's targeting candidates: plain entities (valid for the current frame only) and their
// positions, cleared and refilled once per frame.
class UnitsToDamageModel {
public:
    using PositionMap = Utils::OrderedMap<int, glm::vec3>;

    // The player's unit and every companion: what enemies attack and what the squad faces from.
    PositionMap PlayersToDamage;
    // The enemies near the player: what the squad attacks.
    PositionMap EnemiesToDamage;
};

} // namespace Models
