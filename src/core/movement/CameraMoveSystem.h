#pragma once

#include <glm/vec3.hpp>

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Keeps the camera at the offset from the player it had when the level started. The camera's rotation
// is never touched and there is no smoothing. Both the camera and the player entity must exist at Init.
class CameraMoveSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ecs::Pool<ECS::Components::CameraComponent>* _cameras = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _cameraFilter = nullptr;
    ecs::Filter* _playerFilter = nullptr;
    // Camera minus player.
    glm::vec3 _offset{0.0f};
};

} // namespace ECS::Systems
