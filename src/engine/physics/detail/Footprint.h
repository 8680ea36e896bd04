#pragma once

#include "engine/core/Math.h"

namespace engine::detail {

// A collider's outline on the ground plane (x, z), the only shape bodies collide with.
struct Footprint {
    // A circle's radius; for a box, the radius of the circle around it.
    float Radius = 0.0f;
    bool IsBox = false;
    // A box's half extents along its own axes.
    glm::vec2 HalfSize{0.0f};
    // A box's own x axis on the plane, unit length; its z axis is this turned a quarter, (-x.y, x.x).
    glm::vec2 AxisX{1.0f, 0.0f};
};

} // namespace engine::detail
