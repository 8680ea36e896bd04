#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright capsule: `Height` is the full height, caps included; below twice the radius it is a sphere.
class CapsuleCollider : public Collider {
public:
    explicit CapsuleCollider(float radius = 0.5f, float height = 2.0f,
                             const glm::vec3& center = glm::vec3(0.0f));

    float Radius() const { return _radius; }
    void SetRadius(float radius);
    float Height() const { return _height; }

    bool OverlapsSphere(const glm::vec3& center, float radius) const override;

private:
    detail::Footprint PlanarFootprint() const override { return {.Radius = _radius}; }

    float _radius;
    float _height;
};

} // namespace engine
