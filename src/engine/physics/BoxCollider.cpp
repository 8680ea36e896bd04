/*
 * Implements an upright box that turns only about the vertical axis: sizes and yaws are checked
 * before they are stored, and the overlap test and planar footprint both take their orientation
 * from the same ground-plane axis.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace engine {
namespace {

glm::vec3 CheckedSize(const glm::vec3& size) {
    for (int axis = 0; axis < 3; ++axis) {
        // NaN compares false with zero, so the finite test has to catch it.
        if (!std::isfinite(size[axis]) || size[axis] < 0.0f) {
            throw std::invalid_argument("box collider size must be finite and not negative, got " +
                                        std::to_string(size[axis]));
        }
    }
    return size;
}

float CheckedYaw(float degrees) {
    if (!std::isfinite(degrees)) {
        throw std::invalid_argument("box collider yaw must be finite");
    }
    return degrees;
}

} // namespace

BoxCollider::BoxCollider(const glm::vec3& size, const glm::vec3& center, float yaw)
    : Collider(center), _size(CheckedSize(size)), _yaw(CheckedYaw(yaw)) {}

void BoxCollider::SetSize(const glm::vec3& size) {
    // A rejected size throws before the assignment, so the old shape stays in place.
    _size = CheckedSize(size);
    ShapeChanged();
}

void BoxCollider::SetYaw(float degrees) {
    _yaw = CheckedYaw(degrees);
    ShapeChanged();
}

glm::vec2 BoxCollider::AxisX() const {
    const glm::vec3 axis = AngleAxis(_yaw, VECTOR_UP) * VECTOR_RIGHT;
    return glm::normalize(glm::vec2(axis.x, axis.z));
}

bool BoxCollider::OverlapsSphere(const glm::vec3& center, float radius) const {
    const glm::vec3 relative = center - WorldCenter();
    const glm::vec2 axisX = AxisX();
    const glm::vec2 planar(relative.x, relative.z);
    // The box's z axis is its x axis turned a quarter on the ground: (1, 0) gives (0, 1).
    const glm::vec3 local(glm::dot(planar, axisX), relative.y, glm::dot(planar, glm::vec2(-axisX.y, axisX.x)));
    const glm::vec3 half = _size * 0.5f;
    // Zero on each axis where the centre lies within the box; with half size 1, a local x of 3
    // leaves 2, so radius 2 just touches.
    const glm::vec3 outside = local - glm::clamp(local, -half, half);
    return glm::dot(outside, outside) <= radius * radius;
}

detail::Footprint BoxCollider::PlanarFootprint() const {
    const glm::vec2 half(_size.x * 0.5f, _size.z * 0.5f);
    return {.Radius = glm::length(half), .IsBox = true, .HalfSize = half, .AxisX = AxisX()};
}

} // namespace engine
