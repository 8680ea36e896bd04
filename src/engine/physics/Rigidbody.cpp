#include "engine/physics/Rigidbody.h"

#include "engine/physics/detail/PhysicsWorld.h"

namespace engine {

// Like a collider, a body whose container goes away without hooks leaves the world first.
Rigidbody::~Rigidbody() {
    if (_body.IsSet()) {
        detail::PhysicsWorld::Instance().RemoveRigidbody(*this);
    }
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // The world reads the kind at every step.
    _isKinematic = isKinematic;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
    _velocity = {velocity.x, velocity.z};
}

void Rigidbody::SetAngularVelocity(const glm::vec3& angularVelocity) {
    _angularVelocity = angularVelocity.y;
}

void Rigidbody::OnEnable() {
    detail::PhysicsWorld::Instance().AddRigidbody(*this);
}

void Rigidbody::OnDisable() {
    // The world may already be gone at process exit; it unlinked everything then.
    if (_body.IsSet()) {
        detail::PhysicsWorld::Instance().RemoveRigidbody(*this);
    }
}

} // namespace engine
