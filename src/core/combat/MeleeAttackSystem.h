#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Lands melee blows: the locked target is hit wherever it has moved since the lock, with a damage roll
// of the weapon's owner, and the weapon's start sound plays at the hit. A dead target consumes the
// request silently; a request whose owner died waits for its weapon to die too.
class MeleeAttackSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    MeleeAttackSystem(Services::Core::StatsService& stats, Services::Core::IWeaponSounds& weaponSounds);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    Services::Core::IWeaponSounds& _weaponSounds;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::MeleeAttackComponent>* _meleeAttacks = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _applyDamages = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
