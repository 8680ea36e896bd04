#include "core/combat/CreateBoomerangSystem.h"

#include <stdexcept>
#include <string>

#include "core/world/CreateHelper.h"
#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::BoomerangComponent;
using ECS::Components::CreateBoomerangComponent;
using ECS::Components::UnitComponent;
using ECS::Components::WeaponComponent;

CreateBoomerangSystem::CreateBoomerangSystem(Services::Core::StatsService& stats,
                                             const Data::WeaponPresetsData& weaponPresets,
                                             Services::Core::IWeaponSounds& weaponSounds)
    : _stats(stats), _weaponPresets(weaponPresets), _weaponSounds(weaponSounds) {}

void CreateBoomerangSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _requests = &_world->GetPool<CreateBoomerangComponent>();
    _projectiles = &_world->GetPool<BoomerangComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _filter = &_world->Filter<CreateBoomerangComponent>().Inc<WeaponComponent>().End();
    for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
        if (preset.WeaponType != Data::WeaponType::Boomerang) {
            continue;
        }
        if (preset.ProjectileTemplate == nullptr) {
            throw std::logic_error("the weapon preset \"" + preset.Id + "\" has no ProjectileTemplate");
        }
        _pool.Prewarm(*preset.ProjectileTemplate, PREWARMED_COPIES);
    }
}

void CreateBoomerangSystem::Run(ecs::Systems&) {
    for (const int weaponEnt : *_filter) {
        const WeaponComponent& weapon = _weapons->Get(weaponEnt);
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

void CreateBoomerangSystem::Launch(const WeaponComponent& weapon, int owner, int target) {
    _weaponSounds.PlayWeaponSound(weapon.StartAttackSound);
    const Data::WeaponPreset* preset = _weaponPresets.GetPreset(weapon.Id);
    if (preset == nullptr) {
        throw std::logic_error("the weapon \"" + weapon.Id + "\" fired without a preset");
    }
    const int projectileEnt = CreateHelper::CreateProjectile<BoomerangComponent>(
        *_units, *_world, *preset, _stats, owner, target, _pool);
    BoomerangComponent& projectile = _projectiles->Get(projectileEnt);
    projectile.TargetTag = Data::ToString(weapon.TargetType);
    projectile.Owner = weapon.Owner;
    projectile.Size = CreateHelper::ProjectileSize(_stats, owner);
    projectile.PeirceCount = CreateHelper::ProjectilePierce(_stats, owner);
    projectile.ReturnTime = _stats.Get(owner, Data::StatType::Duration) * RETURN_TIME_SHARE;
}

} // namespace ECS::Systems
