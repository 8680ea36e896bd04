/*
 * Turns each melee request on a weapon into a damage entry on its target, with no distance check
 * at the moment of the blow. Init must precede Run, which depends on its pools and filter. Health
 * is not changed here; the damage is only queued in ApplyDamageComponent.
 */
#include "core/combat/MeleeAttackSystem.h"

#include "core/stats/StatsUtils.h"
#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"

namespace ECS::Systems {

using namespace ECS::Components;
using ecs::EcsFilterExtensions;

MeleeAttackSystem::MeleeAttackSystem(Services::Core::StatsService& stats,
                                     Services::Core::IWeaponSounds& weaponSounds)
    : _stats(stats), _weaponSounds(weaponSounds) {}

void MeleeAttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _meleeAttacks = &_world->GetPool<MeleeAttackComponent>();
    _weapons = &_world->GetPool<WeaponComponent>();
    _applyDamages = &_world->GetPool<ApplyDamageComponent>();
    _filter = &_world->Filter<MeleeAttackComponent>().Inc<WeaponComponent>().End();
}

void MeleeAttackSystem::Run(ecs::Systems&) {
    for (const int weaponEnt : *_filter) {
        int target = -1;
        // Checked ahead of the owner, so a request stranded by a dead owner still goes away when
        // its target dies.
        if (!_meleeAttacks->Get(weaponEnt).AttackTarget.Unpack(*_world, target)) {
            _meleeAttacks->Del(weaponEnt);
            continue;
        }
        const WeaponComponent& weapon = _weapons->Get(weaponEnt);
        int owner = -1;
        if (!weapon.Owner.Unpack(*_world, owner)) {
            continue;
        }
        _weaponSounds.PlayWeaponSound(weapon.StartAttackSound);
        _meleeAttacks->Del(weaponEnt);
        const Utils::DamageRoll roll = Utils::StatsUtils::CalculateDamage(_stats, owner);
        // Blows from several weapons in one run gather in the target's single component.
        EcsFilterExtensions::GetOrAdd(*_applyDamages, target)
            .AddDamage(roll.Damage, weapon.Owner, roll.Critical);
    }
}

} // namespace ECS::Systems
