/*
 * For each companion, Run builds a goal point from the player's position, asks NavMeshCalculator
 * for the way there and stores the answer as both movement and facing. No transform is changed
 * here: MoveSystem and RotationSystem act on the stored directions, so they must run later in the
 * frame for the new values to count at once.
 */
#include "core/movement/CompanionMoveSystem.h"

#include "core/movement/NavMeshCalculator.h"
#include "ecs/World.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

using ECS::Components::CompanionComponent;
using ECS::Components::MovableComponent;
using ECS::Components::PlayerComponent;
using ECS::Components::RotationComponent;
using ECS::Components::UnitComponent;

void CompanionMoveSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _movables = &world.GetPool<MovableComponent>();
    _units = &world.GetPool<UnitComponent>();
    _rotations = &world.GetPool<RotationComponent>();
    _companions = &world.GetPool<CompanionComponent>();
    _companionFilter = &world.Filter<CompanionComponent>().Inc<MovableComponent>().End();
    _playerFilter = &world.Filter<PlayerComponent>().Inc<MovableComponent>().End();
}

void CompanionMoveSystem::Run(ecs::Systems&) {
    for (const int companion : *_companionFilter) {
        MovableComponent& movable = _movables->Get(companion);
        for (const int player : *_playerFilter) {
            // A player at (4, 0, 4) and an offset of (-2, 0, 0) give the slot (2, 0, 4), whichever
            // way the player faces.
            const glm::vec3 slot =
                _units->Get(player).Transform->GetPosition() + _companions->Get(companion).PositionOffset;
            const glm::vec3 direction =
                Utils::NavMeshCalculator::GetDirection(movable.Transform()->GetPosition(), slot);
            // Zero once the companion is within 0.1 of its slot, which makes it stand; the equally
            // zero facing below then tells RotationSystem to leave the rotation alone.
            movable.Direction = direction;
            _rotations->Get(companion).Direction = Utils::Vector3Extensions::WithY(direction, 0.0f);
        }
    }
}

} // namespace ECS::Systems
