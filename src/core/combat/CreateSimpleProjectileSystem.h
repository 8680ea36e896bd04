/*
 * Plugs one weapon kind into the shared projectile launcher: the template arguments name the
 * request component, the component of the projectile and the weapon type, which leaves only Fill
 * to be written for this kind.
 */
#pragma once

#include "core/combat/CombatComponents.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileLaunchSystem.h"

namespace ECS::Systems {

// Launches bullets and knives: they pierce as many targets as the owner's ProjectilePierce.
class CreateSimpleProjectileSystem final
    : public ProjectileLaunchSystem<ECS::Components::CreateSimpleProjectileComponent,
                                    ECS::Components::SimpleProjectileComponent,
                                    Data::WeaponType::SimpleProjectile> {
public:
    CreateSimpleProjectileSystem(Services::Core::StatsService& stats,
                                 const Data::WeaponPresetsData& weaponPresets,
                                 Services::Core::IWeaponSounds& weaponSounds)
        : ProjectileLaunchSystem(stats, weaponPresets, weaponSounds) {}

private:
    // The preset and the projectile's entity belong to the shared signature; for this kind only
    // `owner` affects the result.
    void Fill(ECS::Components::SimpleProjectileComponent& projectile, const Data::WeaponPreset& preset,
              int owner, int projectileEnt) override;
};

} // namespace ECS::Systems
