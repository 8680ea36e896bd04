#pragma once

#include "core/combat/CombatComponents.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectilePool.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Turns each explosion-projectile attack request into a rocket flying at the locked target, carrying the
// explosion named by its template's ExplosionProjectileView and the weapon's hit sound. Requests wait and
// dead targets launch nothing, as for bullets.
class CreateExplosionProjectileSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Hidden copies made of each template at the start of a level.
    static constexpr int PREWARMED_COPIES = 8;

    CreateExplosionProjectileSystem(Services::Core::StatsService& stats,
                                    const Data::WeaponPresetsData& weaponPresets,
                                    Services::Core::IWeaponSounds& weaponSounds);

    // An ExplosionProjectile preset without a ProjectileTemplate, or one whose template lacks an
    // ExplosionProjectileView naming its explosion, throws std::logic_error.
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    const ProjectilePool& Pool() const { return _pool; }

private:
    void Launch(const ECS::Components::WeaponComponent& weapon, int owner, int target);

    Services::Core::StatsService& _stats;
    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::IWeaponSounds& _weaponSounds;
    ProjectilePool _pool;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::CreateExplosionProjectileComponent>* _requests = nullptr;
    ecs::Pool<ECS::Components::ExplosionProjectileComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
