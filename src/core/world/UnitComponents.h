#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "data/CompanionType.h"
#include "ecs/PackedEntity.h"

namespace engine {
class Transform;
class ParticleEffect;
class Animator;
class Rigidbody;
} // namespace engine

// The components every fighting unit carries, and the camera's. Scene references are non-owning: the
// scene owns its objects, and a unit's entity dies before its object is destroyed.
namespace ECS::Components {

struct UnitComponent {
    std::string Id;
    engine::Transform* Transform = nullptr;
    ecs::PackedEntity Weapon;
    engine::Transform* ProjectileSpawnPoint = nullptr;
    engine::ParticleEffect* ShotLaunchParticle = nullptr;
};

struct PlayerComponent {
    engine::Transform* AttackRadius = nullptr;
    engine::ParticleEffect* BloodExplosion = nullptr;
};

struct CompanionComponent {
    glm::vec3 PositionOffset{0.0f};
    Data::CompanionType CompanionType = Data::CompanionType::None;
    engine::ParticleEffect* LevelUpParticle = nullptr;
    int Grade = 0;
};

struct EnemyComponent {};

struct ShowHealthComponent {};

struct MovableComponent {
    engine::Transform* Transform() const { return _transform; }
    // Also remembers the object's current height, which it keeps while moving.
    void SetTransform(engine::Transform* transform);

    float StartY = 0.0f;
    engine::Rigidbody* PhysicsBody = nullptr;
    glm::vec3 Direction{0.0f};

private:
    engine::Transform* _transform = nullptr;
};

struct RotationComponent {
    engine::Transform* Transform = nullptr;
    glm::vec3 Direction{0.0f};
};

struct FollowUnitComponent {
    ecs::PackedEntity Target;
    glm::vec3 Offset{0.0f};
};

struct HealthComponent {
    float Health = 0.0f;
};

// A pending one-shot animation: shared, because the request object is handed from the attack start
// to the animation system by reference.
struct OneShotAnimation {
    std::string ClipName;
    std::string AnimationLayer;
};

struct AnimationComponent {
    engine::Animator* Animator = nullptr;
    std::shared_ptr<ECS::Components::OneShotAnimation> OneShotAnimation;
};

struct CameraComponent {
    engine::Transform* Transform = nullptr;
};

} // namespace ECS::Components
