#include "engine/render/detail/CameraView.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine::detail {

CameraView CameraView::Of(const Camera& camera) {
    const Transform& transform = camera.GetTransform();
    CameraView view;
    view.Position = transform.GetPosition();
    view.Right = transform.Right();
    view.Up = transform.Up();
    view.Forward = transform.Forward();
    view.Width = static_cast<float>(camera.PixelWidth());
    view.Height = static_cast<float>(camera.PixelHeight());
    // The angle spans the longer side: a window turned to landscape shows the world as large as upright
    // instead of shrinking it to fit the short side.
    view.Focal = std::max(view.Width, view.Height) * 0.5f / std::tan(glm::radians(camera.FieldOfView()) * 0.5f);
    view.Near = camera.NearClipPlane();
    view.Far = camera.FarClipPlane();
    return view;
}

glm::vec3 CameraView::ToView(const glm::vec3& world) const {
    const glm::vec3 d = world - Position;
    return {glm::dot(d, Right), glm::dot(d, Up), glm::dot(d, Forward)};
}

glm::vec2 CameraView::ToScreen(const glm::vec3& view) const {
    // Depth is the divisor, so it must not be zero; AddWorldPolygon cuts at Near beforehand.
    const float k = Focal / view.z;
    return {Width * 0.5f + view.x * k, Height * 0.5f + view.y * k};
}

} // namespace engine::detail
