#pragma once

#include "core/combat/CombatComponents.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileLaunchSystem.h"
#include "core/world/UnitComponents.h"

namespace ECS::Systems {

// Launches rockets, carrying the explosion named by their template's ExplosionProjectileView and the
// weapon's hit sound. A rocket template without a view naming its explosion throws std::logic_error at Init.
class CreateExplosionProjectileSystem final
    : public ProjectileLaunchSystem<ECS::Components::CreateExplosionProjectileComponent,
                                    ECS::Components::ExplosionProjectileComponent,
                                    Data::WeaponType::ExplosionProjectile> {
public:
    CreateExplosionProjectileSystem(Services::Core::StatsService& stats,
                                    const Data::WeaponPresetsData& weaponPresets,
                                    Services::Core::IWeaponSounds& weaponSounds)
        : ProjectileLaunchSystem(stats, weaponPresets, weaponSounds) {}

private:
    void InitKind(ecs::World& world) override;
    void CheckPreset(const Data::WeaponPreset& preset) const override;
    void Fill(ECS::Components::ExplosionProjectileComponent& projectile, const Data::WeaponPreset& preset,
              int owner, int projectileEnt) override;

    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
};

} // namespace ECS::Systems
