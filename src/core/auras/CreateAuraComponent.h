#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "data/AuraEnums.h"

namespace ECS::Components {

// One aura asked for; the aura system turns it into an aura entity at the start of the next frame.
struct CreateAuraItem {
    // An aura preset id.
    std::string Id;
    Data::AuraAffectType AffectType = Data::AuraAffectType::All;
    Data::AuraType AuraType = Data::AuraType::None;
    // Where the aura is placed; its height is replaced by the ground's.
    glm::vec3 Position{0.0f};
    bool IsFollowing = false;
    // The effect's strength: for a damage aura, the damage factor.
    float Value = 0.0f;
    // > 0: the aura expires after this many seconds; <= 0: it lives as long as its owner.
    float LifeTime = 0.0f;
};

// On the owner-to-be; several requests may queue on one owner in a frame. Add through get-or-add.
struct CreateAuraComponent {
    std::vector<CreateAuraItem> Auras;

    void AddAura(const CreateAuraItem& createAura) { Auras.push_back(createAura); }
};

} // namespace ECS::Components
