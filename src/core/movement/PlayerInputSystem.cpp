/*
 * Run reads the input direction once, turns it into a point beside the player, and lets
 * NavMeshCalculator decide which way to walk toward it. The result goes into the movement and
 * facing components, which MoveSystem and RotationSystem consume.
 */
#include "core/movement/PlayerInputSystem.h"

#include "core/movement/NavMeshCalculator.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

using ECS::Components::MovableComponent;
using ECS::Components::PlayerComponent;
using ECS::Components::RotationComponent;

PlayerInputSystem::PlayerInputSystem(Models::PlayerRuntimeDataModel& playerRuntimeData)
    : _playerRuntimeData(playerRuntimeData) {}

void PlayerInputSystem::Init(ecs::Systems& systems) {
    _inputModel = &_playerRuntimeData.InputModel();
    ecs::World& world = systems.GetWorld();
    _movables = &world.GetPool<MovableComponent>();
    _rotations = &world.GetPool<RotationComponent>();
    _players = &world.Filter<PlayerComponent>().Inc<MovableComponent>().End();
}

void PlayerInputSystem::Run(ecs::Systems&) {
    const glm::vec2 input = _inputModel->InputDirection;
    for (const int player : *_players) {
        MovableComponent& movable = _movables->Get(player);
        const glm::vec3 position = movable.Transform()->GetPosition();
        // The input's y becomes world z: a player at (10, 0, 5) with input (0, 1) aims at (10, 0,
        // 6). With zero input the target equals the position, GetDirection returns zero, and the
        // player stops while keeping its rotation.
        const glm::vec3 target{position.x + input.x, position.y, position.z + input.y};
        const glm::vec3 direction = Utils::NavMeshCalculator::GetDirection(position, target);
        movable.Direction = direction;
        _rotations->Get(player).Direction = Utils::Vector3Extensions::WithY(direction, 0.0f);
    }
}

} // namespace ECS::Systems
