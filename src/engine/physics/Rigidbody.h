#pragma once

#include "engine/physics/detail/Link.h"
#include "engine/scene/Component.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// Makes its object and the colliders on it and below it one moving body. A dynamic body is pushed
// out of other bodies and obstacles; a kinematic one pushes but is never pushed. Game code moves
// either kind by moving the transform between steps or by giving it a velocity.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    Rigidbody& operator=(const Rigidbody&) = default;
    ~Rigidbody() override;

    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool isKinematic);

    // World units per second on the ground plane; y is always 0.
    glm::vec3 GetVelocity() const { return {_velocity.x, 0.0f, _velocity.y}; }
    void SetVelocity(const glm::vec3& velocity);
    // Turn rate about the vertical axis in degrees per second, as (0, rate, 0).
    glm::vec3 GetAngularVelocity() const { return {0.0f, _angularVelocity, 0.0f}; }
    void SetAngularVelocity(const glm::vec3& angularVelocity);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsWorld;

    bool _isKinematic = false;
    glm::vec2 _velocity{0.0f};
    float _angularVelocity = 0.0f;
    detail::Link _body;
};

} // namespace engine
