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

// Turns each simple-projectile attack request into a bullet or knife flying at the locked target. A request
// waits while its weapon's owner is gone (the weapon dies with it); a target that died since the lock
// launches nothing and plays no sound.
class CreateSimpleProjectileSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Hidden copies made of each template at the start of a level.
    static constexpr int PREWARMED_COPIES = 8;

    CreateSimpleProjectileSystem(Services::Core::StatsService& stats,
                                 const Data::WeaponPresetsData& weaponPresets,
                                 Services::Core::IWeaponSounds& weaponSounds);

    // A SimpleProjectile preset without a ProjectileTemplate throws std::logic_error.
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
    ecs::Pool<ECS::Components::CreateSimpleProjectileComponent>* _requests = nullptr;
    ecs::Pool<ECS::Components::SimpleProjectileComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
