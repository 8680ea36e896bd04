#pragma once

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "core/stats/HealComponent.h"
#include "core/stats/StatComponents.h"
#include "core/stats/TimeBoundStatModifierComponent.h"
#include "data/Stat.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/Pool.h"
#include "ecs/World.h"

namespace Services::Core {

// The one way in to unit stats. Entities are plain ones of the level's world, alive by the caller's check.
class StatsService final : public ecs::IInitWithWorld {
public:
    void InitWithWorld(ecs::World& world) override;

    // In list order, so a stat listed twice ends with the later value.
    void CreateStats(int ent, std::span<const Data::Stat> stats);
    // A negative value is stored as the largest finite float; a statType outside the enumeration is ignored.
    void SetBaseStat(int ent, Data::StatType statType, float value);
    // Creates the stat at base 0 if the entity lacks it. Throws std::out_of_range naming "statType".
    void ModifyStat(int ent, Data::StatType statType, const Data::StatModifier& modifier);
    // The effective value, 0 for a stat the entity lacks. Throws std::out_of_range naming "type".
    float Get(int ent, Data::StatType type) const;
    // Throws std::out_of_range naming "type".
    bool Has(int ent, Data::StatType type) const;
    void HealEnt(int ent, float value);
    // Whether the modifier was accepted is deliberately not reported.
    void AddTimeBoundStatModifier(std::shared_ptr<ECS::Components::TimeBoundStatModifier> modifier, int ent);

private:
    // One case per stat type; the switch keeps Get, called thousands of times a frame, free of indirection.
    template <class F>
    decltype(auto) WithPool(Data::StatType type, const char* parameterName, F&& action) const;

    ecs::Pool<ECS::Components::MaxHealthStatComponent>* _maxHealthPool = nullptr;
    ecs::Pool<ECS::Components::HealthRegenerationStatComponent>* _healthRegenerationPool = nullptr;
    ecs::Pool<ECS::Components::DamageStatComponent>* _damagePool = nullptr;
    ecs::Pool<ECS::Components::AttackDistanceStatComponent>* _attackDistancePool = nullptr;
    ecs::Pool<ECS::Components::MovementSpeedStatComponent>* _movementSpeedPool = nullptr;
    ecs::Pool<ECS::Components::CriticalChanceStatComponent>* _criticalChancePool = nullptr;
    ecs::Pool<ECS::Components::CriticalMultiplierStatComponent>* _criticalMultiplierPool = nullptr;
    ecs::Pool<ECS::Components::CooldownStatComponent>* _cooldownReductionPool = nullptr;
    ecs::Pool<ECS::Components::ProjectileSpeedStatComponent>* _projectileSpeedPool = nullptr;
    ecs::Pool<ECS::Components::ProjectilePierceStatComponent>* _projectilePiercePool = nullptr;
    ecs::Pool<ECS::Components::ProjectileCountStatComponent>* _projectileCountPool = nullptr;
    ecs::Pool<ECS::Components::AoEStatComponent>* _aoePool = nullptr;
    ecs::Pool<ECS::Components::ArmorStatComponent>* _armorPool = nullptr;
    ecs::Pool<ECS::Components::VampirismStatComponent>* _vampirismPool = nullptr;
    ecs::Pool<ECS::Components::ExperienceMultiplierStatComponent>* _experienceMultiplierPool = nullptr;
    ecs::Pool<ECS::Components::ExperienceCollectDistanceStatComponent>* _experienceCollectDistancePool =
        nullptr;
    ecs::Pool<ECS::Components::DurationStatComponent>* _durationPool = nullptr;
    ecs::Pool<ECS::Components::TimeBoundStatModifierComponent>* _timeBoundStatModifierPool = nullptr;
    ecs::Pool<ECS::Components::HealComponent>* _healPool = nullptr;
};

template <class F>
decltype(auto) StatsService::WithPool(Data::StatType type, const char* parameterName, F&& action) const {
    using Data::StatType;
    switch (type) {
    case StatType::MaxHealth:
        return action(*_maxHealthPool);
    case StatType::HealthRegeneration:
        return action(*_healthRegenerationPool);
    case StatType::Damage:
        return action(*_damagePool);
    case StatType::AttackDistance:
        return action(*_attackDistancePool);
    case StatType::MovementSpeed:
        return action(*_movementSpeedPool);
    case StatType::CriticalChance:
        return action(*_criticalChancePool);
    case StatType::CriticalMultiplier:
        return action(*_criticalMultiplierPool);
    case StatType::Cooldown:
        return action(*_cooldownReductionPool);
    case StatType::ProjectileSpeed:
        return action(*_projectileSpeedPool);
    case StatType::ProjectilePierce:
        return action(*_projectilePiercePool);
    case StatType::ProjectileCount:
        return action(*_projectileCountPool);
    case StatType::AoE:
        return action(*_aoePool);
    case StatType::Armor:
        return action(*_armorPool);
    case StatType::Vampirism:
        return action(*_vampirismPool);
    case StatType::ExperienceMultiplier:
        return action(*_experienceMultiplierPool);
    case StatType::CollectDistance:
        return action(*_experienceCollectDistancePool);
    case StatType::Duration:
        return action(*_durationPool);
    }
    throw std::out_of_range(std::string(parameterName) +
                            " is not a StatType: " + std::to_string(static_cast<int32_t>(type)));
}

} // namespace Services::Core
