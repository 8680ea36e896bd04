/*
 * Samples the height once, when the transform is set; a null transform resets StartY to 0.
 */
#include "core/world/UnitComponents.h"

#include "engine/scene/Transform.h"

namespace ECS::Components {

void MovableComponent::SetTransform(engine::Transform* transform) {
    _transform = transform;
    StartY = transform == nullptr ? 0.0f : transform->GetPosition().y;
}

} // namespace ECS::Components
