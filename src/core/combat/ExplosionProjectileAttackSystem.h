#pragma once

#include <glm/vec3.hpp>

#include "core/combat/DeathComponent.h"
#include "core/combat/IProjectilePools.h"
#include "core/combat/IWeaponSounds.h"
#include "core/combat/ProjectileComponents.h"
#include "core/combat/ProjectileContacts.h"
#include "core/combat/ProjectilePool.h"
#include "core/combat/WeaponComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/WeaponPresetsData.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace engine {
class GameObject;
}

namespace ECS::Systems {

// Every frame, each rocket touching an object of the target side within a third of its Size ends; if
// that object is a living unit and the rocket's owner lives, it explodes: its effect plays at Size scale
// with its hit sound, and every living unit of the target side within Size takes a hit with a damage roll
// of its own. A rocket whose owner died vanishes on contact without exploding.
class ExplosionProjectileAttackSystem final : public ecs::IInitSystem,
                                              public ecs::IRunSystem,
                                              public Services::Core::IProjectilePools {
public:
    // The contact radius is this share of the explosion's.
    static constexpr float CONTACT_SHARE = 1.0f / 3.0f;
    // Hidden copies made of each explosion effect at the start of a level.
    static constexpr int PREWARMED_EFFECTS = 4;

    // `weaponPresets` name the explosions pooled at the start of the level.
    ExplosionProjectileAttackSystem(Services::Core::StatsService& stats,
                                    Models::EcsRuntimeModel& runtimeModel,
                                    const Data::WeaponPresetsData& weaponPresets,
                                    Services::Core::IWeaponSounds& weaponSounds);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;
    void Reserve(int copies) override;

    // The living unit registered for `go`, or -1.
    int GetTargetEnt(engine::GameObject& go) const { return _contacts.GetTargetEnt(go); }
    // The explosion effect at `position` (at the effect template's own height), scaled by the rocket's
    // Size, and its hit sound.
    void SpawnExplosionParticles(const ECS::Components::ExplosionProjectileComponent& projectile,
                                 const glm::vec3& position);
    // One hit on `damagedEnt` with its own damage roll of `damageDealerEnt`.
    void ApplyDamage(int damagedEnt, int damageDealerEnt) {
        _contacts.ApplyDamage(damagedEnt, damageDealerEnt);
    }

    const ProjectilePool& EffectsPool() const { return _effects; }

private:
    // The explosion of a rocket preset, or null.
    static const engine::GameObject* ExplosionOf(const Data::WeaponPreset& preset);
    void Explode(const ECS::Components::ExplosionProjectileComponent& projectile, int owner,
                 const glm::vec3& position);

    ProjectileContacts _contacts;
    const Data::WeaponPresetsData& _weaponPresets;
    Services::Core::IWeaponSounds& _weaponSounds;
    ProjectilePool _effects;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::WeaponComponent>* _weapons = nullptr;
    ecs::Pool<ECS::Components::ExplosionProjectileComponent>* _projectiles = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::DeathComponent>* _deaths = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
