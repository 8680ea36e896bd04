/*
 * Counts down each started attack and, when its delay is used up, turns it into a request for
 * another system to carry out. The weapon's type picks the pool that receives the request, and the
 * target travels along as a packed entity that has to be unpacked again before use. A damage aura
 * differs: its request goes on a unit instead of the weapon, with its strength and duration read
 * from the owner's stats at that moment.
 */
#include "core/combat/AttackSystem.h"

#include <stdexcept>
#include <string>

#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using namespace ECS::Components;
using ecs::EcsFilterExtensions;

AttackSystem::AttackSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel,
                           Models::CombatTally& combatTally)
    : _stats(stats), _runtimeModel(runtimeModel), _combatTally(combatTally) {}

void AttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _startAttacks = &_world->GetPool<StartAttackComponent>();
    _meleeAttacks = &_world->GetPool<MeleeAttackComponent>();
    _simpleProjectiles = &_world->GetPool<CreateSimpleProjectileComponent>();
    _instantDamageAttacks = &_world->GetPool<InstantDamageAttackComponent>();
    _explosionProjectiles = &_world->GetPool<CreateExplosionProjectileComponent>();
    _boomerangs = &_world->GetPool<CreateBoomerangComponent>();
    _createAuras = &_world->GetPool<CreateAuraComponent>();
    _enemies = &_world->GetPool<EnemyComponent>();
    _movables = &_world->GetPool<MovableComponent>();
    _filter = &_world->Filter<StartAttackComponent>().Inc<WeaponComponent>().End();
}

void AttackSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int weaponEnt : *_filter) {
        StartAttackComponent& start = _startAttacks->Get(weaponEnt);
        start.Delay -= deltaTime;
        // The delay is lowered before this test, so a start with delay 0 fires in the first run
        // that sees it. With 0.05 left and frames of 0.016 it fires in the fourth run, at -0.014.
        if (start.Delay > 0.0f) {
            continue;
        }
        // Copied because `start` refers to the component deleted below, while the target is still
        // needed for the tally.
        const ecs::PackedEntity target = start.AttackTarget;
        AddAttackWeaponComponent(weaponEnt, target);
        _startAttacks->Del(weaponEnt);
        // The request is placed and the start removed even when the owner or target is gone; only
        // the count is withheld.
        if (TakesEffect(_weapons->Get(weaponEnt), target)) {
            ++_combatTally.ShotsFired;
        }
    }
}

// Get-or-add: a request left behind by a dead owner is overwritten, never added twice.
void AttackSystem::AddAttackWeaponComponent(int ent, ecs::PackedEntity attackTarget) {
    const WeaponComponent& weapon = _weapons->Get(ent);
    switch (weapon.WeaponType) {
    case Data::WeaponType::Melee:
        EcsFilterExtensions::GetOrAdd(*_meleeAttacks, ent).AttackTarget = attackTarget;
        return;
    case Data::WeaponType::SimpleProjectile:
        EcsFilterExtensions::GetOrAdd(*_simpleProjectiles, ent).AttackTarget = attackTarget;
        return;
    case Data::WeaponType::InstantDamage: {
        InstantDamageAttackComponent& request = EcsFilterExtensions::GetOrAdd(*_instantDamageAttacks, ent);
        request.AttackTarget = attackTarget;
        // Every field is written each time, since the request may be an older one that still holds
        // earlier values.
        request.HitSound = weapon.HitSound;
        return;
    }
    case Data::WeaponType::IncreaseDamageAura:
        AddDamageIncreaseAura(weapon, ent);
        return;
    case Data::WeaponType::ExplosionProjectile:
        EcsFilterExtensions::GetOrAdd(*_explosionProjectiles, ent).AttackTarget = attackTarget;
        return;
    case Data::WeaponType::Boomerang:
        EcsFilterExtensions::GetOrAdd(*_boomerangs, ent).AttackTarget = attackTarget;
        return;
    case Data::WeaponType::None:
        break;
    }
    // Reached by None and by any value that matches no case. There is no default label, so a
    // compiler that checks switches can point out a new weapon type left unhandled.
    throw std::out_of_range("WeaponType is out of range: " +
                            std::to_string(static_cast<int32_t>(weapon.WeaponType)));
}

// The weapon entity `ent` plays no part: the aura goes on a unit.
void AttackSystem::AddDamageIncreaseAura(const WeaponComponent& weapon, int /*ent*/) {
    int owner = -1;
    if (!weapon.Owner.Unpack(*_world, owner)) {
        return;
    }
    CreateAuraItem item;
    // The owner supplies the stats and the receiver carries the aura. They are the same unit for
    // an enemy; for any other owner the receiver becomes the player's unit.
    int receiver = owner;
    if (_enemies->Has(owner)) {
        item.Id = std::string(ENEMY_AURA_ID);
        item.AffectType = Data::AuraAffectType::Enemies;
    } else {
        if (!_runtimeModel.PlayerEntity().Unpack(*_world, receiver)) {
            return;
        }
        item.Id = std::string(SQUAD_AURA_ID);
        item.AffectType = Data::AuraAffectType::Player;
    }
    item.Position = MovablePosition(receiver);
    item.AuraType = Data::AuraType::DamageIncreaseAura;
    item.IsFollowing = true;
    item.Value = _stats.Get(owner, Data::StatType::Damage);
    item.LifeTime = _stats.Get(owner, Data::StatType::Duration);
    // Several owners can share one receiver, such as two companions firing in the same frame, so
    // an existing request component is reused.
    EcsFilterExtensions::GetOrAdd(*_createAuras, receiver).AddAura(item);
}

// As the request's consumer will judge it in this frame: nothing dies between here and there.
bool AttackSystem::TakesEffect(const WeaponComponent& weapon, ecs::PackedEntity attackTarget) const {
    int owner = -1;
    if (!weapon.Owner.Unpack(*_world, owner)) {
        return false;
    }
    int unit = -1;
    // The target plays no part in an aura, so the unit that would receive it is checked instead.
    // An enemy owner is its own receiver and was already found alive above.
    if (weapon.WeaponType == Data::WeaponType::IncreaseDamageAura) {
        return _enemies->Has(owner) || _runtimeModel.PlayerEntity().Unpack(*_world, unit);
    }
    return attackTarget.Unpack(*_world, unit);
}

// The entity must have a MovableComponent with a transform, as neither is checked here.
glm::vec3 AttackSystem::MovablePosition(int ent) const {
    return _movables->Get(ent).Transform()->GetPosition();
}

} // namespace ECS::Systems
