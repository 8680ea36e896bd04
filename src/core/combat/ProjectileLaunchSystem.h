#pragma once

#include <stdexcept>
#include <string>

#include "core/combat/IProjectilePools.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/ProjectilePool.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/CreateHelper.h"
#include "core/world/UnitComponents.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

namespace ECS::Systems {

// What the three projectile creation systems share: each turns its kind's attack request on a weapon
// into a projectile of component Projectile flying at the locked target. A request waits while its
// weapon's owner is gone (the weapon dies with it); a target that died since the lock launches nothing
// and plays no sound. A kind fills its own component in Fill.
template <class Request, class Projectile, Data::WeaponType KIND>
class ProjectileLaunchSystem : public ecs::IInitSystem,
                               public ecs::IRunSystem,
                               public Services::Core::IProjectilePools {
public:
    // Hidden copies made of each template at the start of a level.
    static constexpr int PREWARMED_COPIES = 8;

    // A preset of this kind without a ProjectileTemplate throws std::logic_error, as does one that
    // CheckPreset refuses.
    void Init(ecs::Systems& systems) override {
        _world = &systems.GetWorld();
        _weapons = &_world->GetPool<ECS::Components::WeaponComponent>();
        _requests = &_world->GetPool<Request>();
        _projectiles = &_world->GetPool<Projectile>();
        _units = &_world->GetPool<ECS::Components::UnitComponent>();
        _filter = &_world->Filter<Request>().template Inc<ECS::Components::WeaponComponent>().End();
        InitKind(*_world);
        for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
            if (preset.WeaponType != KIND) {
                continue;
            }
            if (preset.ProjectileTemplate == nullptr) {
                throw std::logic_error("the weapon preset \"" + preset.Id + "\" has no ProjectileTemplate");
            }
            CheckPreset(preset);
            _pool.Prewarm(*preset.ProjectileTemplate, PREWARMED_COPIES);
        }
    }

    void Run(ecs::Systems&) override {
        for (const int weaponEnt : *_filter) {
            const ECS::Components::WeaponComponent& weapon = _weapons->Get(weaponEnt);
            int owner = -1;
            if (!weapon.Owner.Unpack(*_world, owner)) {
                continue;
            }
            int target = -1;
            if (_requests->Get(weaponEnt).AttackTarget.Unpack(*_world, target)) {
                Launch(weapon, owner, target);
            }
            _requests->Del(weaponEnt);
        }
    }

    const ProjectilePool& Pool() const { return _pool; }

    // A fight that knows how many shots it will hold makes them before it starts, not during it.
    void Reserve(int copies) override {
        for (const int weaponEnt : _world->Filter<ECS::Components::WeaponComponent>().End()) {
            const Data::WeaponPreset* preset = _weaponPresets.GetPreset(_weapons->Get(weaponEnt).Id);
            if (preset != nullptr && preset->WeaponType == KIND) {
                _pool.Prewarm(*preset->ProjectileTemplate, copies);
            }
        }
    }

protected:
    ProjectileLaunchSystem(Services::Core::StatsService& stats, const Data::WeaponPresetsData& weaponPresets,
                           Services::Core::IWeaponSounds& weaponSounds)
        : _stats(stats), _weaponPresets(weaponPresets), _weaponSounds(weaponSounds) {}

    // The kind's own pools, fetched once.
    virtual void InitKind(ecs::World&) {}
    virtual void CheckPreset(const Data::WeaponPreset&) const {}
    // The common fields are set; the kind sets the rest.
    virtual void Fill(Projectile& projectile, const Data::WeaponPreset& preset, int owner,
                      int projectileEnt) = 0;

    Services::Core::StatsService& _stats;

private:
    void Launch(const ECS::Components::WeaponComponent& weapon, int owner, int target) {
        _weaponSounds.PlayWeaponSound(weapon.StartAttackSound);
        const Data::WeaponPreset* preset = _weaponPresets.GetPreset(weapon.Id);
        if (preset == nullptr) {
            throw std::logic_error("the weapon \"" + weapon.Id + "\" fired without a preset");
        }
        const int projectileEnt = CreateHelper::CreateProjectile<Projectile>(*_units, *_world, *preset,
                                                                             _stats, owner, target, _pool);
        Projectile& projectile = _projectiles->Get(projectileEnt);
        projectile.TargetTag = Data::ToString(weapon.TargetType);
        projectile.Owner = weapon.Owner;
        projectile.Size = CreateHelper::ProjectileSize(_stats, owner);
        Fill(projectile, *preset, owner, projectileEnt);
    }

    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::IWeaponSounds& _weaponSounds;
    ProjectilePool _pool;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<Request>* _requests = nullptr;
    ecs::Pool<Projectile>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
