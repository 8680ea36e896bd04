#pragma once

#include <glm/vec3.hpp>

namespace Utils {

// The one way steering asks the navigation mesh for a direction. Every call reuses one path and one
// corner buffer, so calls must not overlap (main thread only) and never allocate.
class NavMeshCalculator {
public:
    // The unit vector along the first leg of the mesh path from `sourcePosition` toward the mesh point
    // nearest `targetPosition`, or zero when the two are within 0.1 of each other on the ground plane or
    // the path has no leg.
    static glm::vec3 GetDirection(const glm::vec3& sourcePosition, const glm::vec3& targetPosition);
};

} // namespace Utils
