#pragma once

#include <string_view>

#include "core/auras/CreateAuraComponent.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/CombatTally.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Fires every attack start whose delay has run out: the weapon entity gets the request of its kind,
// consumed later in the same frame by that kind's system (which drops it if the owner or the target
// died). Each attack fired while its owner and target live counts as a shot in the level's tally.
class AttackSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr std::string_view SQUAD_AURA_ID = "CompanionDamageIncreaseAura";
    static constexpr std::string_view ENEMY_AURA_ID = "DamageIncreaseAura";

    AttackSystem(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel,
                 Models::CombatTally& combatTally);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

    // Places the request of the weapon's kind on the weapon entity `ent`. A WeaponType outside Melee ..
    // Boomerang (None included) throws std::out_of_range naming "WeaponType".
    void AddAttackWeaponComponent(int ent, ecs::PackedEntity attackTarget);
    // Asks for a following damage aura with the owner's Damage as its factor and its Duration as its
    // life: a squad owner's goes on the player's unit and affects the squad, an enemy's on the enemy
    // itself and affects enemies. Nothing happens when the owner (or, for the squad, the player) is dead.
    void AddDamageIncreaseAura(const ECS::Components::WeaponComponent& weapon, int ent);

private:
    bool TakesEffect(const ECS::Components::WeaponComponent& weapon, ecs::PackedEntity attackTarget) const;
    glm::vec3 MovablePosition(int ent) const;

    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    Models::CombatTally& _combatTally;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::StartAttackComponent>* _startAttacks = nullptr;
    ecs::Pool<ECS::Components::MeleeAttackComponent>* _meleeAttacks = nullptr;
    ecs::Pool<ECS::Components::CreateSimpleProjectileComponent>* _simpleProjectiles = nullptr;
    ecs::Pool<ECS::Components::InstantDamageAttackComponent>* _instantDamageAttacks = nullptr;
    ecs::Pool<ECS::Components::CreateExplosionProjectileComponent>* _explosionProjectiles = nullptr;
    ecs::Pool<ECS::Components::CreateBoomerangComponent>* _boomerangs = nullptr;
    ecs::Pool<ECS::Components::CreateAuraComponent>* _createAuras = nullptr;
    ecs::Pool<ECS::Components::EnemyComponent>* _enemies = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
