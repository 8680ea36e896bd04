#pragma once

namespace engine {
class GameObject;
}

namespace ECS::Components {

// The one way to delete an entity: it goes in the first death run in which TimeLeft drops to 0 or below.
struct DeathComponent {
    float TimeLeft = 0.0f;
    // Destroyed with the entity (a projectile's or an aura's visual); may be null.
    engine::GameObject* ObjectForDestroy = nullptr;
};

} // namespace ECS::Components
