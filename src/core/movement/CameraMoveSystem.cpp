/*
 * Init measures the vector from player to camera once, and Run adds it to the player's current
 * position on each frame. The camera therefore follows rigidly, and moving it elsewhere is
 * overwritten by the next Run.
 */
#include "core/movement/CameraMoveSystem.h"

#include "ecs/EcsFilterExtensions.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using ECS::Components::CameraComponent;
using ECS::Components::MovableComponent;
using ECS::Components::PlayerComponent;

void CameraMoveSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _cameras = &world.GetPool<CameraComponent>();
    _movables = &world.GetPool<MovableComponent>();
    _cameraFilter = &world.Filter<CameraComponent>().End();
    _playerFilter = &world.Filter<PlayerComponent>().Inc<MovableComponent>().End();
    // With the camera at (0, 10, -8) and the player at (0, 0, 2) the offset is (0, 10, -10); once
    // the player reaches (3, 0, 2), Run puts the camera at (3, 10, -8).
    const glm::vec3 camera =
        ecs::EcsFilterExtensions::First(*_cameraFilter, *_cameras).Transform->GetPosition();
    const glm::vec3 player =
        ecs::EcsFilterExtensions::First(*_playerFilter, *_movables).Transform()->GetPosition();
    _offset = camera - player;
}

void CameraMoveSystem::Run(ecs::Systems&) {
    for (const int camera : *_cameraFilter) {
        engine::Transform& cameraTransform = *_cameras->Get(camera).Transform;
        // Without a matching player the body never runs and the camera stays where it was.
        for (const int player : *_playerFilter) {
            cameraTransform.SetPosition(_movables->Get(player).Transform()->GetPosition() + _offset);
        }
    }
}

} // namespace ECS::Systems
