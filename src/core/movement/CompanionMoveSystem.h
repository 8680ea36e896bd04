#pragma once

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Steers each companion over the mesh to its formation slot around the player. Slots are fixed in world
// axes; without a player the companions keep their last directions.
class CompanionMoveSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Pool<ECS::Components::CompanionComponent>* _companions = nullptr;
    ecs::Filter* _companionFilter = nullptr;
    ecs::Filter* _playerFilter = nullptr;
};

} // namespace ECS::Systems
