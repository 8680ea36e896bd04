/*
 * Checks that filling a weapon from a preset takes over the preset's fields and the given target
 * side, while state that belongs to the armed weapon survives.
 */
#include <gtest/gtest.h>

#include "core/combat/WeaponComponent.h"
#include "data/WeaponPreset.h"

namespace {

TEST(WeaponComponent, FillDataCopiesThePresetAndLeavesOwnerAndProjectileCount) {
    Data::WeaponPreset preset;
    preset.Id = "Rocket";
    preset.AnimationDelay = 0.4f;
    preset.AnimationClipName = "launch";
    preset.WeaponType = Data::WeaponType::ExplosionProjectile;
    preset.PickTargetType = Data::WeaponPickTargetType::Random;
    preset.StartAttackSound = "RpgLaunch";
    preset.HitSound = "RpgExplosion";
    ECS::Components::WeaponComponent weapon;
    // The owner and the count get distinctive values, so a reset of either by FillData would fail
    // the last two checks.
    weapon.Owner = {4, 2};
    weapon.ProjectileCount = 7;
    // Targets remembered from an earlier burst must not carry over, so the list starts out filled
    // and has to end up empty.
    weapon.TargetsTryToIgnore = {1, 2, 3};

    weapon.FillData(preset, Data::TargetType::Player);

    EXPECT_EQ(weapon.Id, "Rocket");
    EXPECT_EQ(weapon.AnimationDelay, 0.4f);
    EXPECT_EQ(weapon.AnimationClipName, "launch");
    EXPECT_EQ(weapon.WeaponType, Data::WeaponType::ExplosionProjectile);
    EXPECT_EQ(weapon.PickTargetType, Data::WeaponPickTargetType::Random);
    EXPECT_EQ(weapon.StartAttackSound, "RpgLaunch");
    EXPECT_EQ(weapon.HitSound, "RpgExplosion");
    EXPECT_EQ(weapon.TargetType, Data::TargetType::Player);
    EXPECT_TRUE(weapon.TargetsTryToIgnore.empty());
    EXPECT_EQ(weapon.Owner, (ecs::PackedEntity{4, 2}));
    EXPECT_EQ(weapon.ProjectileCount, 7);
}

} // namespace
