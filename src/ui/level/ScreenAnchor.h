#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <optional>

namespace engine {
class Camera;
class RectTransform;
} // namespace engine

namespace UI::Core {

// The canvas point over a camera's screen point, `offset` canvas units away: one factor, canvas width
// over camera pixel width, scales both axes. None while the camera has no width (a minimised window).
std::optional<glm::vec2> CanvasPointOf(glm::vec2 screenPoint, float canvasWidth, int cameraPixelWidth,
                                       glm::vec2 offset);

// Moves `rect` over the world point as `camera` sees it, inside `canvas`; leaves it where it was when
// the point cannot be placed this frame.
void AnchorToWorldPoint(engine::RectTransform& rect, const engine::RectTransform& canvas,
                        const engine::Camera& camera, const glm::vec3& worldPoint, glm::vec2 offset);

} // namespace UI::Core
