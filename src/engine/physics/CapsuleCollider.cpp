/*
 * Overlap with a sphere is decided by the distance to the capsule's vertical core segment, using
 * sizes checked when they are set.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

CapsuleCollider::CapsuleCollider(float radius, float height, const glm::vec3& center)
    : Collider(center), _radius(CheckSize(radius, "radius")), _height(CheckSize(height, "height")) {}

void CapsuleCollider::SetRadius(float radius) {
    _radius = CheckSize(radius, "radius");
    ShapeChanged();
}

bool CapsuleCollider::OverlapsSphere(const glm::vec3& center, float radius) const {
    const glm::vec3 middle = WorldCenter();
    // Half the distance between the cap centres: radius 0.5 and height 2 give 0.5, while a height
    // of 0.8 clamps to 0.
    const float halfSegment = std::max(_height * 0.5f - _radius, 0.0f);
    const glm::vec3 nearest(middle.x, std::clamp(center.y, middle.y - halfSegment, middle.y + halfSegment),
                            middle.z);
    const glm::vec3 apart = center - nearest;
    const float reach = radius + _radius;
    return glm::dot(apart, apart) <= reach * reach;
}

} // namespace engine
