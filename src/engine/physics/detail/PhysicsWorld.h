#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Math.h"

class b2Body;
class b2World;

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
} // namespace engine

namespace engine::detail {

// The Box2D world behind Physics and the links of the enabled colliders and bodies into it.
// Each Rigidbody owns one Box2D body; a collider without one gets a static body of its own.
class PhysicsWorld {
public:
    static PhysicsWorld& Instance();
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RebuildCollider(Collider& collider);
    void AddRigidbody(Rigidbody& rigidbody);
    void RemoveRigidbody(Rigidbody& rigidbody);
    void UpdateBodyType(Rigidbody& rigidbody);

    void Step(float deltaTime);
    int OverlapSphere(const glm::vec3& center, float radius, std::span<Collider*> buffer);
    int BodyCount() const;
    void SetIterations(int velocityIterations, int positionIterations);
    void Reset();

private:
    class SphereQuery;
    // The enable order sits beside the pointer so sorting hits reads no collider.
    struct Hit {
        std::uint64_t EnableOrder;
        Collider* Found;
    };

    b2World& World();
    b2Body& BodyOf(Rigidbody& rigidbody);
    b2Body& CreateStaticBody(const GameObject& object);
    void AttachFixture(Collider& collider);
    void DetachFixture(Collider& collider);
    // Moves the body to where game code put its object.
    void PullFromScene(b2Body& body, float deltaTime);
    // Hands the solved pose back to the object.
    void PushToScene(b2Body& body, Rigidbody& rigidbody, float deltaTime);
    // Leaves every component unlinked, before the world goes.
    void UnlinkAll();

    std::unique_ptr<b2World> _world;
    int _velocityIterations;
    int _positionIterations;
    std::uint64_t _nextEnableOrder = 0;
    // Reused by every query and every Rigidbody enable: no allocation once they have grown.
    std::vector<Hit> _hits;
    std::vector<Collider*> _subtree;
};

} // namespace engine::detail
