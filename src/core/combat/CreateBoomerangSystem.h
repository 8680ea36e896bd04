#pragma once

#include "core/combat/CombatComponents.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileLaunchSystem.h"

namespace ECS::Systems {

// Launches boomerangs: they pierce like bullets and turn back once half the owner's Duration is spent.
class CreateBoomerangSystem final
    : public ProjectileLaunchSystem<ECS::Components::CreateBoomerangComponent,
                                    ECS::Components::BoomerangComponent, Data::WeaponType::Boomerang> {
public:
    // Share of the flight spent outbound.
    static constexpr float RETURN_TIME_SHARE = 0.5f;

    CreateBoomerangSystem(Services::Core::StatsService& stats, const Data::WeaponPresetsData& weaponPresets,
                          Services::Core::IWeaponSounds& weaponSounds)
        : ProjectileLaunchSystem(stats, weaponPresets, weaponSounds) {}

private:
    void Fill(ECS::Components::BoomerangComponent& projectile, const Data::WeaponPreset& preset, int owner,
              int projectileEnt) override;
};

} // namespace ECS::Systems
