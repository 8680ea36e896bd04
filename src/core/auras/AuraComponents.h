#pragma once

#include <string>

#include "data/AuraEnums.h"
#include "ecs/PackedEntity.h"

namespace engine {
class Transform;
}

namespace ECS::Components {

// On an aura entity. The transform is the aura's scene object (non-owning; the aura's death destroys it).
struct AuraComponent {
    // The aura preset's id.
    std::string Id;
    ecs::PackedEntity Creator;
    // Where the area test is made; scaled uniformly to Radius.
    engine::Transform* Transform = nullptr;
    float BaseRadius = 0.0f;
    // BaseRadius times the creator's AoE, one frame late.
    float Radius = 0.0f;
    Data::AuraAffectType AffectType = Data::AuraAffectType::All;
    Data::AuraType AuraType = Data::AuraType::None;
    float Value = 0.0f;
};

// On a unit inside at least one damage aura of its side, from the frame it is first covered to the first
// frame it is not.
struct DamageIncreaseAuraComponent {
    // The factor on the unit's Damage: the value of the covering aura processed last.
    float DamageModifierValue = 0.0f;
};

} // namespace ECS::Components
