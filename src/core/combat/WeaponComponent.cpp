/*
 * Loads a weapon entity's settings from a preset. The list of already locked targets is emptied
 * too, so a refilled weapon does not avoid targets remembered from its earlier use.
 */
#include "core/combat/WeaponComponent.h"

#include "data/WeaponPreset.h"

namespace ECS::Components {

void WeaponComponent::FillData(const Data::WeaponPreset& weaponPreset, Data::TargetType targetType) {
    TargetsTryToIgnore.clear();
    AnimationDelay = weaponPreset.AnimationDelay;
    AnimationClipName = weaponPreset.AnimationClipName;
    WeaponType = weaponPreset.WeaponType;
    PickTargetType = weaponPreset.PickTargetType;
    Id = weaponPreset.Id;
    StartAttackSound = weaponPreset.StartAttackSound;
    HitSound = weaponPreset.HitSound;
    TargetType = targetType;
}

} // namespace ECS::Components
