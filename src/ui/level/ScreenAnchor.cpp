/*
 * Places interface elements over points of the world by going from world to camera pixels to
 * canvas units, and skips the move when no finite position comes out.
 */
#include "ui/level/ScreenAnchor.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace UI::Core {

std::optional<glm::vec2> CanvasPointOf(glm::vec2 screenPoint, float canvasWidth, int cameraPixelWidth,
                                       glm::vec2 offset) {
    if (cameraPixelWidth <= 0) {
        return std::nullopt;
    }
    // A canvas 1920 wide over a camera 960 pixels wide gives k = 2, so pixel (100, 50) with offset
    // (0, 10) becomes (200, 110).
    const float k = canvasWidth / static_cast<float>(cameraPixelWidth);
    const glm::vec2 point = offset + screenPoint * k;
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    return point;
}

void AnchorToWorldPoint(engine::RectTransform& rect, const engine::RectTransform& canvas,
                        const engine::Camera& camera, const glm::vec3& worldPoint, glm::vec2 offset) {
    const glm::vec3 screen = camera.WorldToScreenPoint(worldPoint);
    const engine::UiRect canvasRect = canvas.GetWorldRect();
    const std::optional<glm::vec2> point =
        CanvasPointOf({screen.x, screen.y}, canvasRect.Width, camera.PixelWidth(), offset);
    if (point) {
        // The point is relative to the canvas rectangle's minimum corner, so that corner is added.
        rect.SetCanvasPosition(canvasRect.Min() + *point);
    }
}

} // namespace UI::Core
