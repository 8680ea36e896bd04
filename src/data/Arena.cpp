/*
 * Computes an obstacle's ground-plane corners from its box, leaving the height Size.y out.
 */
#include "data/Arena.h"

#include "engine/navigation/NavMeshGeometry.h"

namespace Data {

std::array<glm::vec2, 4> ArenaObstacle::Footprint() const {
    return engine::NavMeshGeometry::BoxFootprint(Center, {Size.x, Size.z}, RotationY);
}

} // namespace Data
