#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
}

namespace engine::detail {

// A camera's pose and projection taken once, so many points project cheaply.
struct CameraView {
    glm::vec3 Position{0.0f};
    glm::vec3 Right{1.0f, 0.0f, 0.0f};
    glm::vec3 Up{0.0f, 1.0f, 0.0f};
    glm::vec3 Forward{0.0f, 0.0f, 1.0f};
    // Pixels per unit of view-space x / z (square pixels: the same for y).
    float Focal = 1.0f;
    float Width = 1.0f;
    float Height = 1.0f;
    float Near = 0.3f;
    float Far = 1000.0f;

    static CameraView Of(const Camera& camera);

    // (right, up, forward) coordinates relative to the camera.
    glm::vec3 ToView(const glm::vec3& world) const;
    // A view-space point in front of the camera to pixels from the bottom left.
    glm::vec2 ToScreen(const glm::vec3& view) const;
};

} // namespace engine::detail
