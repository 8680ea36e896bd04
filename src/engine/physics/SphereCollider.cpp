/*
 * Checks a sphere's size and tests it against another in 3D by comparing squared distances, so no
 * root is taken and surfaces that just meet count as touching.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

SphereCollider::SphereCollider(float radius, const glm::vec3& center)
    : Collider(center), _radius(CheckSize(radius, "radius")) {}

void SphereCollider::SetRadius(float radius) {
    // CheckSize throws before the assignment, so a bad value leaves the old radius and the world
    // untouched.
    _radius = CheckSize(radius, "radius");
    ShapeChanged();
}

bool SphereCollider::OverlapsSphere(const glm::vec3& center, float radius) const {
    const glm::vec3 apart = center - WorldCenter();
    const float reach = radius + _radius;
    return glm::dot(apart, apart) <= reach * reach;
}

} // namespace engine
