#include "core/movement/NavMeshCalculator.h"

#include <array>

#include "engine/core/Math.h"
#include "engine/navigation/NavMesh.h"
#include "utils/Vector3Extensions.h"

namespace Utils {

namespace {

// World units on x and z below which source and target count as the same spot.
constexpr float ARRIVAL_THRESHOLD = 0.1f;
constexpr float TARGET_SEARCH_RADIUS = 100.0f;
// Only the first leg, corners 0 and 1, is read.
constexpr int CORNERS_COUNT = 3;
constexpr int FIRST_LEG_CORNERS = 2;

engine::NavMesh::Path _path;
std::array<glm::vec3, CORNERS_COUNT> _corners{};

} // namespace

glm::vec3 NavMeshCalculator::GetDirection(const glm::vec3& sourcePosition, const glm::vec3& targetPosition) {
    if (Vector3Extensions::ApproximatelyXZ(sourcePosition, targetPosition, ARRIVAL_THRESHOLD)) {
        return glm::vec3(0.0f);
    }
    // Off the mesh the target itself is kept, which the path query then snaps or rejects.
    glm::vec3 meshTarget{0.0f};
    engine::NavMesh::SamplePosition(targetPosition, TARGET_SEARCH_RADIUS, meshTarget);
    if (Vector3Extensions::ApproximatelyXZ(sourcePosition, meshTarget, ARRIVAL_THRESHOLD)) {
        return glm::vec3(0.0f);
    }
    engine::NavMesh::CalculatePath(sourcePosition, meshTarget, _path);
    // With fewer than two corners there is no leg: stand still rather than reuse a stale corner of an
    // earlier query.
    if (_path.GetCorners(_corners) < FIRST_LEG_CORNERS) {
        return glm::vec3(0.0f);
    }
    return engine::Normalized(_corners[1] - _corners[0]);
}

} // namespace Utils
