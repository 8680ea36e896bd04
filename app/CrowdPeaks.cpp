/*
 * Keeps a level's running maxima of enemies alive and in view, raised by one ObserveCrowd call at
 * a time and never lowered.
 */
#include "CrowdPeaks.h"

#include <algorithm>

#include "container/Scope.h"
#include "core/world/EcsRuntimeModel.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"

namespace app {

bool InCameraView(const engine::Camera& camera, const glm::vec3& point) {
    const glm::vec3 screen = camera.WorldToScreenPoint(point);
    // The depth test is needed because a point behind the camera can still project to coordinates
    // inside the picture.
    return screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
           screen.x <= static_cast<float>(camera.PixelWidth()) &&
           screen.y <= static_cast<float>(camera.PixelHeight());
}

void ObserveCrowd(const container::Scope& levelScope, CrowdPeaks& peaks) {
    const auto* model = levelScope.TryResolve<Models::EcsRuntimeModel>();
    if (model == nullptr) {
        return;
    }
    // Raised before the camera is looked up, so that this peak also counts while there is no
    // camera.
    peaks.Alive = std::max(peaks.Alive, model->EnemiesCountLeft());
    const engine::Camera* camera = engine::Camera::Main();
    // No more can be in view than are alive, so a crowd no larger than the peak cannot raise it.
    if (camera == nullptr || model->EnemiesCountLeft() <= peaks.OnScreen) {
        return;
    }
    int onScreen = 0;
    for (const auto& enemy : model->Enemies()) {
        onScreen += InCameraView(*camera, enemy.Key->GetTransform().GetPosition()) ? 1 : 0;
    }
    peaks.OnScreen = std::max(peaks.OnScreen, onScreen);
}

} // namespace app
