/*
 * Computes the ground-plane corners of a turned rectangle by rotating each corner about the origin
 * and then shifting it to the centre.
 */
#include "engine/navigation/NavMeshGeometry.h"

#include "engine/core/Math.h"

namespace engine {

NavMeshGeometry::Footprint NavMeshGeometry::BoxFootprint(glm::vec2 center, glm::vec2 size, float yawDegrees) {
    const glm::quat turn = AngleAxis(yawDegrees, VECTOR_UP);
    const glm::vec2 half = size * 0.5f;
    // The corners run around the rectangle, not across it, and turning keeps that order.
    const Footprint local{{{-half.x, -half.y}, {-half.x, half.y}, {half.x, half.y}, {half.x, -half.y}}};
    Footprint corners{};
    for (size_t i = 0; i < local.size(); ++i) {
        const glm::vec3 turned = turn * glm::vec3(local[i].x, 0.0f, local[i].y);
        corners[i] = center + glm::vec2(turned.x, turned.z);
    }
    return corners;
}

} // namespace engine
