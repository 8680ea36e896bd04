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

// Turns each boomerang attack request into a boomerang thrown at the locked target, set to turn back at
// half its owner's Duration. Requests wait and dead targets launch nothing, as for bullets.
class CreateBoomerangSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // Share of the lifetime flown outward.
    static constexpr float RETURN_TIME_SHARE = 0.5f;

    // Hidden copies made of each template at the start of a level.
    static constexpr int PREWARMED_COPIES = 8;

    CreateBoomerangSystem(Services::Core::StatsService& stats, const Data::WeaponPresetsData& weaponPresets,
                          Services::Core::IWeaponSounds& weaponSounds);

    // A Boomerang preset without a ProjectileTemplate throws std::logic_error.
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
    ecs::Pool<ECS::Components::CreateBoomerangComponent>* _requests = nullptr;
    ecs::Pool<ECS::Components::BoomerangComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
