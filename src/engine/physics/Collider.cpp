#include "engine/physics/Collider.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsWorld.h"
#include "engine/scene/GameObject.h"

namespace engine {

Collider::Collider(const glm::vec3& center) : _center(center) {}

// A container that goes away without hooks (a scene torn down as a whole) must not leave the world
// pointing at freed colliders.
Collider::~Collider() {
    if (_link.IsSet()) {
        detail::PhysicsWorld::Instance().RemoveCollider(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    _isTrigger = isTrigger;
    ShapeChanged();
}

void Collider::SetCenter(const glm::vec3& center) {
    _center = center;
    ShapeChanged();
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* transform = &GetTransform(); transform != nullptr;
         transform = transform->GetParent()) {
        if (Rigidbody* rigidbody = transform->GetGameObject().GetComponent<Rigidbody>()) {
            return rigidbody;
        }
    }
    return nullptr;
}

glm::vec3 Collider::WorldCenter() const {
    return GetTransform().GetPosition() + _center;
}

void Collider::OnEnable() {
    detail::PhysicsWorld::Instance().AddCollider(*this);
}

void Collider::OnDisable() {
    // The world may already be gone at process exit; it unlinked everything then.
    if (_link.IsSet()) {
        detail::PhysicsWorld::Instance().RemoveCollider(*this);
    }
}

void Collider::ShapeChanged() {
    if (_link.IsSet()) {
        detail::PhysicsWorld::Instance().RebuildCollider(*this);
    }
}

float Collider::CheckSize(float value, const char* name) {
    if (!std::isfinite(value) || value < 0.0f) {
        throw std::invalid_argument(std::string("collider ") + name +
                                    " must be finite and not negative, got " + std::to_string(value));
    }
    return value;
}

} // namespace engine
