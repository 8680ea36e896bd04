#pragma once

#include <cstdint>
#include <string_view>

#include "core/combat/ProjectilePool.h"
#include "ecs/PackedEntity.h"
#include "utils/InlineVector.h"

namespace engine {
class GameObject;
}

// The kind components of projectile entities. A projectile also carries a MovableComponent (its flight),
// a DeathComponent (its lifetime) and a PooledObjectComponent (its scene object). Texts are views of
// texts that outlive the level (enumerator names, weapon presets), so a shot copies no string.
namespace ECS::Components {

// The instance ids of the scene objects a projectile has passed through. Room for a pierce of 8 inside
// the record, so a piercing shot allocates nothing.
using UnitsHitList = Utils::InlineVector<int32_t, 8>;

// Bullets and thrown knives: fly straight and hit what they touch, passing through PeirceCount objects.
struct SimpleProjectileComponent {
    // Tag of the scene objects of the side it hits: "Enemy" or "Player".
    std::string_view TargetTag;
    // The unit that fired it; its stats roll the damage at impact.
    ecs::PackedEntity Owner;
    // Further targets it may pass through; 0 or less ends it at the next new one.
    int32_t PeirceCount = 0;
    // Contact radius.
    float Size = 0.0f;

    bool IsHit(int32_t instanceId) const;
    void AddHit(int32_t instanceId);

private:
    UnitsHitList _unitsHit;
};

// Rockets: explode at the first living unit they touch, hitting every unit of the side within Size.
struct ExplosionProjectileComponent {
    std::string_view TargetTag;
    ecs::PackedEntity Owner;
    // Explosion radius; the contact radius is a third of it.
    float Size = 0.0f;
    // The explosion effect, from the rocket's ExplosionProjectileView.
    const engine::GameObject* ExplosionParticlesTemplate = nullptr;
    // The weapon's sound of the explosion.
    std::string_view HitSound;
};

// Fly out for the first half of their life, then home in on the thrower until caught.
struct BoomerangComponent {
    std::string_view TargetTag;
    ecs::PackedEntity Owner;
    int32_t PeirceCount = 0;
    float Size = 0.0f;
    // The remaining lifetime at which it turns back.
    float ReturnTime = 0.0f;

    // Kept for the whole throw, so a unit hit on the way out is not hit again on the way back.
    bool IsHit(int32_t instanceId) const;
    void AddHit(int32_t instanceId);

private:
    UnitsHitList _unitsHit;
};

// A projectile's scene object: a pooled copy, handed back to its pool when the entity is deleted (the
// world resets the record then), so the entity's death needs no object to destroy.
struct PooledObjectComponent {
    ECS::Systems::ProjectilePool::Handle Object;
};

} // namespace ECS::Components
