#pragma once

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/CombatComponents.h"
#include "core/combat/IProjectilePools.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/ProjectilePool.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Lands instant strikes: the weapon preset's strike effect appears where the target stands at the
// moment of the hit (a pooled copy that hands itself back when its root ParticleEffect stops), the
// request's hit sound plays, and the target takes a damage
// roll of the weapon's owner. A dead target consumes the request silently; a request whose owner died
// waits for its weapon to die too.
class InstantDamageAttackSystem final : public ecs::IInitSystem,
                                        public ecs::IRunSystem,
                                        public Services::Core::IProjectilePools {
public:
    InstantDamageAttackSystem(const Data::WeaponPresetsData& weaponPresets,
                              Services::Core::StatsService& stats,
                              Services::Core::IWeaponSounds& weaponSounds);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;
    void Reserve(int copies) override;

    // Copies of each strike effect made in advance, so the first strikes allocate nothing.
    static constexpr int PREWARMED_EFFECTS = 4;
    const ProjectilePool& EffectsPool() const { return _effects; }

private:
    void PrewarmEffects();
    void SpawnStrikeEffect(const ECS::Components::WeaponComponent& weapon, int target);

    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::StatsService& _stats;
    Services::Core::IWeaponSounds& _weaponSounds;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::InstantDamageAttackComponent>* _instantDamageAttacks = nullptr;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _applyDamages = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _filter = nullptr;
    ProjectilePool _effects;
};

} // namespace ECS::Systems
