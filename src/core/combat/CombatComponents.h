#pragma once

#include <string>

#include "ecs/PackedEntity.h"

namespace ECS::Components {

// The weapon may not lock a new target until this runs out.
struct CooldownComponent {
    float TimeLeft = 0.0f;
};

// A target is locked and waits to become an attack start.
struct CanAttackComponent {
    ecs::PackedEntity AttackTarget;
};

// The attack animation runs; the attack takes effect when Delay runs out.
struct StartAttackComponent {
    ecs::PackedEntity AttackTarget;
    float Delay = 0.0f;
};

// Attack requests on the weapon entity, placed by the attack system and consumed in the same frame by
// the system of the weapon's kind.
struct MeleeAttackComponent {
    ecs::PackedEntity AttackTarget;
};

struct InstantDamageAttackComponent {
    ecs::PackedEntity AttackTarget;
    // Copied from the weapon when the attack fired.
    std::string HitSound;
};

struct CreateSimpleProjectileComponent {
    ecs::PackedEntity AttackTarget;
};

struct CreateExplosionProjectileComponent {
    ecs::PackedEntity AttackTarget;
};

struct CreateBoomerangComponent {
    ecs::PackedEntity AttackTarget;
};

} // namespace ECS::Components
