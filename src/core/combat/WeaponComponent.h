#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/WeaponEnums.h"
#include "ecs/PackedEntity.h"

namespace Data {
struct WeaponPreset;
}

namespace ECS::Components {

// The main component of a weapon entity; every unit owns one such entity.
struct WeaponComponent {
    std::string Id;
    // The unit that carries the weapon; an ownerless weapon never finds a target.
    ecs::PackedEntity Owner;
    Data::TargetType TargetType = Data::TargetType::None;
    Data::WeaponType WeaponType = Data::WeaponType::None;
    Data::WeaponPickTargetType PickTargetType = Data::WeaponPickTargetType::Closest;
    float AnimationDelay = 0.0f;
    std::string AnimationClipName;
    // Attacks left in the current burst.
    int32_t ProjectileCount = 0;
    // Targets already locked in the current burst.
    std::vector<int> TargetsTryToIgnore;
    std::string StartAttackSound;
    std::string HitSound;

    // Copies the preset's values and the side to attack; Owner and ProjectileCount are the creator's to set.
    void FillData(const Data::WeaponPreset& weaponPreset, Data::TargetType targetType);
};

} // namespace ECS::Components
