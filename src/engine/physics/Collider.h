#pragma once

#include "engine/physics/detail/Footprint.h"
#include "engine/physics/detail/Link.h"
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody;

namespace detail {
class PhysicsWorld;
}

// A shape on a scene object. Overlap queries find every collider; solid ones also block bodies.
// Sizes and the centre offset are world units along the world axes: a collider neither turns nor
// scales with its object. Bodies collide on the ground plane; queries test the full 3D shape.
class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return _isTrigger; }
    // A trigger is found by queries but never pushes anything.
    void SetIsTrigger(bool isTrigger);
    const glm::vec3& Center() const { return _center; }
    void SetCenter(const glm::vec3& center);

    // The Rigidbody on this object or on its nearest ancestor that has one; null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    glm::vec3 WorldCenter() const;
    // Whether the shape touches the sphere, surfaces meeting included.
    virtual bool OverlapsSphere(const glm::vec3& center, float radius) const = 0;

protected:
    explicit Collider(const glm::vec3& center);
    Collider(const Collider&) = default;
    Collider& operator=(const Collider&) = default;

    void OnEnable() override;
    void OnDisable() override;
    // Size setters call this so the physics world picks up the new shape.
    void ShapeChanged();
    // Throws std::invalid_argument unless `value` is finite and not negative.
    static float CheckSize(float value, const char* name);

private:
    friend class detail::PhysicsWorld;
    // The shape's outline on the ground plane.
    virtual detail::Footprint PlanarFootprint() const = 0;

    bool _isTrigger = false;
    glm::vec3 _center{0.0f};
    detail::Link _link;
};

} // namespace engine
