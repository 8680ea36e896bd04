/*
 * A ball whose ground outline is a circle of its full radius whatever its height, while its
 * overlap test takes height into account.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    explicit SphereCollider(float radius = 0.5f, const glm::vec3& center = glm::vec3(0.0f));

    float Radius() const { return _radius; }
    void SetRadius(float radius);

    bool OverlapsSphere(const glm::vec3& center, float radius) const override;

private:
    detail::Footprint PlanarFootprint() const override { return {.Radius = _radius}; }

    float _radius;
};

} // namespace engine
