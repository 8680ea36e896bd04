/*
 * Turns a weapon's CanAttackComponent into a StartAttackComponent that carries the same target and
 * a delay, and asks the owner to play the weapon's clip. Init must run first to set the pools and
 * the filter. Animation requests are kept in a list and reused by clip name.
 */
#include "core/combat/StartAttackSystem.h"

#include <algorithm>
#include <string>

#include "ecs/World.h"

namespace ECS::Systems {

using ECS::Components::AnimationComponent;
using ECS::Components::CanAttackComponent;
using ECS::Components::OneShotAnimation;
using ECS::Components::StartAttackComponent;
using ECS::Components::WeaponComponent;

StartAttackSystem::StartAttackSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void StartAttackSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _weapons = &_world->GetPool<WeaponComponent>();
    _canAttacks = &_world->GetPool<CanAttackComponent>();
    _startAttacks = &_world->GetPool<StartAttackComponent>();
    _animations = &_world->GetPool<AnimationComponent>();
    // A lock waits while the previous attack of its burst has not fired yet.
    _filter = &_world->Filter<CanAttackComponent>().Inc<WeaponComponent>().Exc<StartAttackComponent>().End();
}

void StartAttackSystem::Run(ecs::Systems&) {
    for (const int weaponEnt : *_filter) {
        StartAttackComponent& start = _startAttacks->Add(weaponEnt);
        start.AttackTarget = _canAttacks->Get(weaponEnt).AttackTarget;
        // The target has been copied into the start by now. Removing the lock lets the weapon
        // receive another one while this start is pending.
        _canAttacks->Del(weaponEnt);
        const WeaponComponent& weapon = _weapons->Get(weaponEnt);
        // An owner that died since the lock fires at once with nothing to play; the request is dropped
        // by its consumer.
        int owner = -1;
        if (weapon.Owner.Unpack(*_world, owner)) {
            StartOwnerAttack(owner, weapon, start);
        }
    }
}

void StartAttackSystem::StartOwnerAttack(int owner, const WeaponComponent& weapon,
                                         StartAttackComponent& start) {
    // The shorter time wins: a cooldown of 0.5 with an animation delay of 0.8 gives 0.5, so a slow
    // clip does not hold the attack back beyond the cooldown.
    start.Delay = std::min(_stats.Get(owner, Data::StatType::Cooldown), weapon.AnimationDelay);
    if (_animations->Has(owner)) {
        _animations->Get(owner).OneShotAnimation = AnimationRequest(weapon.AnimationClipName);
    }
}

// A linear search, with one entry added per new clip name. The returned reference points into the
// vector, so use it before the next call, which may move the elements.
const std::shared_ptr<OneShotAnimation>& StartAttackSystem::AnimationRequest(std::string_view clipName) {
    for (const std::shared_ptr<OneShotAnimation>& request : _animationRequests) {
        if (request->ClipName == clipName) {
            return request;
        }
    }
    return _animationRequests.emplace_back(std::make_shared<OneShotAnimation>(
        OneShotAnimation{std::string(clipName), std::string(ATTACK_ANIMATION_LAYER)}));
}

} // namespace ECS::Systems
