#include "core/combat/CreateSimpleProjectileSystem.h"

#include <stdexcept>
#include <string>

#include "core/world/CreateHelper.h"
#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::CreateSimpleProjectileComponent;
using ECS::Components::SimpleProjectileComponent;
using ECS::Components::UnitComponent;
using ECS::Components::WeaponComponent;

CreateSimpleProjectileSystem::CreateSimpleProjectileSystem(Services::Core::StatsService& stats,
                                                           const Data::WeaponPresetsData& weaponPresets,
                                                           Services::Core::IWeaponSounds& weaponSounds)
    : _stats(stats), _weaponPresets(weaponPresets), _weaponSounds(weaponSounds) {}

void CreateSimpleProjectileSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _requests = &_world->GetPool<CreateSimpleProjectileComponent>();
    _projectiles = &_world->GetPool<SimpleProjectileComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _filter = &_world->Filter<CreateSimpleProjectileComponent>().Inc<WeaponComponent>().End();
    for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
        if (preset.WeaponType != Data::WeaponType::SimpleProjectile) {
            continue;
        }
        if (preset.ProjectileTemplate == nullptr) {
            throw std::logic_error("the weapon preset \"" + preset.Id + "\" has no ProjectileTemplate");
        }
        _pool.Prewarm(*preset.ProjectileTemplate, PREWARMED_COPIES);
    }
}

void CreateSimpleProjectileSystem::Run(ecs::Systems&) {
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

void CreateSimpleProjectileSystem::Launch(const WeaponComponent& weapon, int owner, int target) {
    _weaponSounds.PlayWeaponSound(weapon.StartAttackSound);
    const Data::WeaponPreset* preset = _weaponPresets.GetPreset(weapon.Id);
    if (preset == nullptr) {
        throw std::logic_error("the weapon \"" + weapon.Id + "\" fired without a preset");
    }
    const int projectileEnt = CreateHelper::CreateProjectile<SimpleProjectileComponent>(
        *_units, *_world, *preset, _stats, owner, target, _pool);
    SimpleProjectileComponent& projectile = _projectiles->Get(projectileEnt);
    projectile.TargetTag = Data::ToString(weapon.TargetType);
    projectile.Owner = weapon.Owner;
    projectile.Size = CreateHelper::ProjectileSize(_stats, owner);
    projectile.PeirceCount = CreateHelper::ProjectilePierce(_stats, owner);
}

} // namespace ECS::Systems
