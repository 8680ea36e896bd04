#pragma once

#include <glm/vec3.hpp>

namespace container {
class Scope;
}

namespace engine {
class Camera;
}

namespace app {

// The most enemies alive at once in a level, and the most of them inside the camera's view at once.
struct CrowdPeaks {
    int Alive = 0;
    int OnScreen = 0;
};

// In front of the camera and within its picture, edges included.
bool InCameraView(const engine::Camera& camera, const glm::vec3& point);

// Raises the peaks to the level's living enemies of this frame: all of them, and those whose position
// lies in the main camera's view (none while the level has no camera).
void ObserveCrowd(const container::Scope& levelScope, CrowdPeaks& peaks);

} // namespace app
