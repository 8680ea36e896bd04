#pragma once

#include <glm/vec3.hpp>

#include "core/combat/CombatComponents.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsToDamageModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Target acquisition: every idle weapon of a living owner locks a target within the owner's attack
// distance from this frame's candidates, turns its owner toward it and starts its cooldown. Inside a
// burst (ProjectileCount > 1) a lock costs no cooldown and the next lock prefers another target; the
// burst's last lock starts the full cooldown and refills the burst from the owner's stats.
class WeaponDistanceCheckSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr int NO_TARGET = -1;

    WeaponDistanceCheckSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel,
                              Models::UnitsToDamageModel& unitsToDamage);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // The entity the weapon would lock now, or NO_TARGET. Squad weapons pick among the enemies near the
    // player; enemy weapons need a squad unit within `distance` and then always lock the player's unit.
    // A pick is remembered in the weapon's TargetsTryToIgnore. A TargetType outside its enumeration
    // throws std::out_of_range naming "TargetType".
    int GetTarget(ECS::Components::WeaponComponent& weapon, float distance);
    // The nearest candidate within `distance` (preferring those not locked in this burst) or a random
    // one, by the weapon's PickTargetType; NO_TARGET when none. A PickTargetType outside its enumeration
    // throws std::out_of_range naming "PickTargetType".
    int PickWeaponTarget(const glm::vec3& unitPos, ECS::Components::WeaponComponent& weapon,
                         const Models::UnitsToDamageModel::PositionMap& unitsToSearch, float distance);

private:
    void Lock(int weaponEnt, ECS::Components::WeaponComponent& weapon, int owner, int target);
    void TurnToTarget(int owner, int target);

    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    Models::UnitsToDamageModel& _unitsToDamage;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::CooldownComponent>* _cooldowns = nullptr;
    ecs::Pool<ECS::Components::CanAttackComponent>* _canAttacks = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
