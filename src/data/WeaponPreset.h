#pragma once

#include <string>

#include "data/WeaponEnums.h"

namespace engine {
class GameObject;
}

namespace Data {

// One kind of weapon. The template is not owned: whoever built it keeps it alive while the table is used.
struct WeaponPreset {
    std::string Id;
    // Seconds from the attack start to the moment the attack takes effect.
    float AnimationDelay = 0.0f;
    std::string AnimationClipName;
    Data::WeaponType WeaponType = Data::WeaponType::None;
    WeaponPickTargetType PickTargetType = WeaponPickTargetType::Closest;
    // The projectile of projectile weapons, the strike effect of instant-damage ones; null for the rest.
    const engine::GameObject* ProjectileTemplate = nullptr;
    std::string StartAttackSound;
    std::string HitSound;
};

} // namespace Data
