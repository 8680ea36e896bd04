/*
 * Converts between world points and screen pixels and picks the main camera. Both conversions
 * build a fresh CameraView from the camera on each call, so they follow its current state. Enabled
 * cameras sit in a shared registry, and a running counter stamps each one when it is enabled,
 * which is what Main compares.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <stdexcept>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/detail/CameraView.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {

constexpr float MIN_DEPTH = 1e-6f;

detail::ComponentRegistry<Camera>& Cameras() {
    static detail::ComponentRegistry<Camera> registry;
    return registry;
}

uint64_t g_enableCounter = 0;

} // namespace

Camera::Camera(float fieldOfView) {
    // Goes through the setter so that a bad angle throws here too.
    SetFieldOfView(fieldOfView);
}

void Camera::SetFieldOfView(float degrees) {
    // Written as a negated range so that NaN is refused as well.
    if (!(degrees > 0.0f && degrees < 180.0f)) {
        throw std::out_of_range("fieldOfView must lie in (0, 180) degrees, got " + std::to_string(degrees));
    }
    _fieldOfView = degrees;
}

void Camera::SetNearClipPlane(float distance) {
    // Checked against the current far plane, so moving both planes from 0.3 and 1000 to 2000 and
    // 5000 must set the far one first.
    if (!(distance > 0.0f && distance < _farClipPlane)) {
        throw std::out_of_range("nearClipPlane must be positive and below the far plane, got " +
                                std::to_string(distance));
    }
    _nearClipPlane = distance;
}

void Camera::SetFarClipPlane(float distance) {
    if (!(distance > _nearClipPlane)) {
        throw std::out_of_range("farClipPlane must lie beyond the near plane, got " +
                                std::to_string(distance));
    }
    _farClipPlane = distance;
}

int Camera::PixelWidth() const {
    return Screen::Width();
}

int Camera::PixelHeight() const {
    return Screen::Height();
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& worldPoint) const {
    const detail::CameraView view = detail::CameraView::Of(*this);
    glm::vec3 local = view.ToView(worldPoint);
    // Kept before the clamp below, so the caller gets the true depth.
    const float depth = local.z;
    // A point in the camera's own plane has no projection; keep the result finite.
    if (std::abs(local.z) < MIN_DEPTH) {
        // Keeps the side the point lies on, negative zero counting as behind.
        local.z = std::signbit(local.z) ? -MIN_DEPTH : MIN_DEPTH;
    }
    const glm::vec2 screen = view.ToScreen(local);
    return {screen.x, screen.y, depth};
}

Ray Camera::ScreenPointToRay(const glm::vec3& screenPoint) const {
    return ScreenPointToRay(glm::vec2(screenPoint.x, screenPoint.y));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screenPoint) const {
    const detail::CameraView view = detail::CameraView::Of(*this);
    const float x = (screenPoint.x - view.Width * 0.5f) / view.Focal;
    const float y = (screenPoint.y - view.Height * 0.5f) / view.Focal;
    // Not yet unit length: its part along Forward is 1, so scaling it by Near reaches the near
    // plane even off centre. A point as many pixels right of the middle as Focal gives x = 1, or
    // 45 degrees.
    const glm::vec3 throughNearPlane = view.Forward + view.Right * x + view.Up * y;
    return {view.Position + throughNearPlane * view.Near, glm::normalize(throughNearPlane)};
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    for (Camera* camera : Cameras().Items()) {
        // Compares stamps, so the order of the registry's items does not matter.
        if (first == nullptr || camera->_enabledOrder < first->_enabledOrder) {
            first = camera;
        }
        if (camera->GetGameObject().CompareTag("MainCamera") &&
            (tagged == nullptr || camera->_enabledOrder < tagged->_enabledOrder)) {
            tagged = camera;
        }
    }
    return tagged != nullptr ? tagged : first;
}

void Camera::OnEnable() {
    // Enabling again takes a new, higher number: if cameras 1 and 2 are on and 1 is toggled, it
    // becomes 3 and the other is now first.
    _enabledOrder = ++g_enableCounter;
    Cameras().Add(*this, _slot);
}

void Camera::OnDisable() {
    Cameras().Remove(_slot);
}

} // namespace engine
