#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// An upright box, the shape of an obstacle. `Size` is its full extent along its own axes and `Yaw` its
// turn about +y in degrees, the turn of Euler(0, yaw, 0); unlike the object's rotation, the yaw is the
// collider's own. A solid box never gives way: it pushes circles out of it by the nearest way, and a
// body that carries one is never pushed.
// Nothing is swept: a body's centre that ends a step beyond the box's far face has passed through, so
// a box must be thicker than the longest move a body makes in one step.
class BoxCollider : public Collider {
public:
    explicit BoxCollider(const glm::vec3& size = glm::vec3(1.0f), const glm::vec3& center = glm::vec3(0.0f),
                         float yaw = 0.0f);

    const glm::vec3& Size() const { return _size; }
    void SetSize(const glm::vec3& size);
    float Yaw() const { return _yaw; }
    void SetYaw(float degrees);

    bool OverlapsSphere(const glm::vec3& center, float radius) const override;

private:
    detail::Footprint PlanarFootprint() const override;
    // The box's own x axis on the ground plane.
    glm::vec2 AxisX() const;

    glm::vec3 _size;
    float _yaw;
};

} // namespace engine
