#pragma once

#include <array>
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine {

// What a navigation mesh is baked from: a flat rectangular ground on the plane y = 0 and the
// footprints of what stands on it. Every footprint blocks walking, however low the thing on it is.
struct NavMeshGeometry {
    using Footprint = std::array<glm::vec2, 4>;

    std::string Name;         // names the mesh in errors
    glm::vec2 GroundCenter{}; // (x, z)
    glm::vec2 GroundSize{};   // (x, z)
    // Convex quadrilaterals in the (x, z) plane, corners in order around each.
    std::vector<Footprint> Footprints;

    // The corners of a rectangle of `size` (x, z) centred on `center` and turned by `yawDegrees`
    // about +y, the same turn as engine::Euler(0, yawDegrees, 0).
    static Footprint BoxFootprint(glm::vec2 center, glm::vec2 size, float yawDegrees);
};

} // namespace engine
