#pragma once

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/render/Ray.h"
#include "engine/render/detail/ComponentRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

// A perspective camera looking along its transform's forward (+z) with its transform's up. It covers
// the whole screen; screen points have their origin at the bottom left, y up.
class Camera : public Component {
public:
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_NEAR_CLIP_PLANE = 0.3f;
    static constexpr float DEFAULT_FAR_CLIP_PLANE = 1000.0f;

    Camera() = default;
    explicit Camera(float fieldOfView);

    // Across the longer side of the screen (vertical when upright), in degrees, within (0, 180);
    // std::out_of_range otherwise.
    float FieldOfView() const { return _fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearClipPlane() const { return _nearClipPlane; }
    // Positive and closer than the far plane; std::out_of_range otherwise.
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return _farClipPlane; }
    void SetFarClipPlane(float distance);

    int PixelWidth() const;
    int PixelHeight() const;

    // x, y in pixels from the bottom left; z is the distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(const glm::vec3& worldPoint) const;
    // The ray from the near plane through a screen point; a point's z is ignored.
    Ray ScreenPointToRay(const glm::vec3& screenPoint) const;
    Ray ScreenPointToRay(const glm::vec2& screenPoint) const;

    // The enabled camera tagged "MainCamera", else the first enabled camera, else null.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float _fieldOfView = DEFAULT_FIELD_OF_VIEW;
    float _nearClipPlane = DEFAULT_NEAR_CLIP_PLANE;
    float _farClipPlane = DEFAULT_FAR_CLIP_PLANE;
    detail::RegistrySlot _slot;
    uint64_t _enabledOrder = 0;
};

} // namespace engine
