#pragma once

namespace ECS::Components {

// Healing requested this frame and not yet applied; contributions add up.
struct HealComponent {
    float Value = 0.0f;
};

} // namespace ECS::Components
