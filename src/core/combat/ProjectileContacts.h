#pragma once

#include <array>
#include <glm/vec3.hpp>
#include <span>

#include "core/combat/ApplyDamageComponent.h"
#include "core/combat/DeathComponent.h"
#include "ecs/PackedEntity.h"
#include "ecs/Pool.h"
#include "ecs/World.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class StatsService;
}

namespace ECS::Systems {

// What the projectile attack systems share: a contact buffer of their own, the registry lookup of a
// touched object's unit, the hit record, and the pierce rule of bullets and boomerangs.
class ProjectileContacts {
public:
    // Colliders one query considers; more touching ones are left out.
    static constexpr int COLLIDERS_BUFFER_SIZE = 150;

    ProjectileContacts(Services::Core::StatsService& stats, Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::World& world);

    // The colliders touching the sphere, in the physics engine's order; valid until the next query.
    std::span<engine::Collider* const> Query(const glm::vec3& center, float radius);
    // The living unit registered for `go`, or -1.
    int GetTargetEnt(engine::GameObject& go) const;
    // Records one hit on `damagedEnt`, rolled from the dealer's stats at this moment.
    void ApplyDamage(int damagedEnt, int damageDealerEnt);

    // Bullets and boomerangs: the first new object of the target side within Size either uses up one
    // pierce or ends the projectile; a living unit among them takes the hit unless the owner is dead. At
    // most one unit is hit per frame, each object at most once per projectile.
    template <class Projectile>
    void PierceThrough(Projectile& projectile, ECS::Components::DeathComponent& death,
                       const glm::vec3& position);

private:
    Services::Core::StatsService& _stats;
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::ApplyDamageComponent>* _applyDamages = nullptr;
    std::array<engine::Collider*, COLLIDERS_BUFFER_SIZE> _colliders{};
};

template <class Projectile>
void ProjectileContacts::PierceThrough(Projectile& projectile, ECS::Components::DeathComponent& death,
                                       const glm::vec3& position) {
    for (engine::Collider* collider : Query(position, projectile.Size)) {
        engine::GameObject& go = collider->GetGameObject();
        const int instanceId = go.GetInstanceID();
        if (!go.CompareTag(projectile.TargetTag) || projectile.IsHit(instanceId)) {
            continue;
        }
        // A count made negative by modifiers pierces nothing.
        if (projectile.PeirceCount > 0) {
            projectile.AddHit(instanceId);
            --projectile.PeirceCount;
        } else {
            death.TimeLeft = 0.0f;
        }
        int owner = -1;
        if (!projectile.Owner.Unpack(*_world, owner)) {
            continue;
        }
        const int target = GetTargetEnt(go);
        if (target != -1) {
            ApplyDamage(target, owner);
            return;
        }
    }
}

} // namespace ECS::Systems
