#include "core/combat/CreateExplosionProjectileSystem.h"

#include <stdexcept>
#include <string>

#include "core/combat/ExplosionProjectileView.h"
#include "core/world/CreateHelper.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

using ECS::Components::CreateExplosionProjectileComponent;
using ECS::Components::ExplosionProjectileComponent;
using ECS::Components::ExplosionProjectileView;
using ECS::Components::MovableComponent;
using ECS::Components::UnitComponent;
using ECS::Components::WeaponComponent;

CreateExplosionProjectileSystem::CreateExplosionProjectileSystem(Services::Core::StatsService& stats,
                                                                 const Data::WeaponPresetsData& weaponPresets,
                                                                 Services::Core::IWeaponSounds& weaponSounds)
    : _stats(stats), _weaponPresets(weaponPresets), _weaponSounds(weaponSounds) {}

void CreateExplosionProjectileSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _requests = &_world->GetPool<CreateExplosionProjectileComponent>();
    _projectiles = &_world->GetPool<ExplosionProjectileComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _filter = &_world->Filter<CreateExplosionProjectileComponent>().Inc<WeaponComponent>().End();
    for (const Data::WeaponPreset& preset : _weaponPresets.Presets()) {
        if (preset.WeaponType != Data::WeaponType::ExplosionProjectile) {
            continue;
        }
        if (preset.ProjectileTemplate == nullptr) {
            throw std::logic_error("the weapon preset \"" + preset.Id + "\" has no ProjectileTemplate");
        }
        const auto* view = preset.ProjectileTemplate->GetComponent<ExplosionProjectileView>();
        if (view == nullptr || view->ExplosionParticles == nullptr) {
            throw std::logic_error("the rocket '" + preset.ProjectileTemplate->Name() + "' of \"" +
                                   preset.Id + "\" names no explosion in an ExplosionProjectileView");
        }
        _pool.Prewarm(*preset.ProjectileTemplate, PREWARMED_COPIES);
    }
}

void CreateExplosionProjectileSystem::Run(ecs::Systems&) {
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

void CreateExplosionProjectileSystem::Launch(const WeaponComponent& weapon, int owner, int target) {
    _weaponSounds.PlayWeaponSound(weapon.StartAttackSound);
    const Data::WeaponPreset* preset = _weaponPresets.GetPreset(weapon.Id);
    if (preset == nullptr) {
        throw std::logic_error("the weapon \"" + weapon.Id + "\" fired without a preset");
    }
    const int projectileEnt = CreateHelper::CreateProjectile<ExplosionProjectileComponent>(
        *_units, *_world, *preset, _stats, owner, target, _pool);
    ExplosionProjectileComponent& projectile = _projectiles->Get(projectileEnt);
    const engine::GameObject& instance = _movables->Get(projectileEnt).Transform()->GetGameObject();
    projectile.TargetTag = Data::ToString(weapon.TargetType);
    projectile.Owner = weapon.Owner;
    projectile.Size = CreateHelper::ProjectileSize(_stats, owner);
    projectile.ExplosionParticlesTemplate =
        instance.RequireComponent<ExplosionProjectileView>().ExplosionParticles;
    projectile.HitSound = preset->HitSound;
}

} // namespace ECS::Systems
