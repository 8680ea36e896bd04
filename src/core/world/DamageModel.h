#pragma once

#include <glm/vec3.hpp>
#include <vector>

namespace Models {

// The hits of this frame, for the damage numbers.
class DamageModel {
public:
    struct DamageItem {
        glm::vec3 UnitPosition{0.0f};
        float Damage = 0.0f;
        bool Critical = false;
    };

    std::vector<DamageItem> Damages;
};

} // namespace Models
