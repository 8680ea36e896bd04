#pragma once

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Steers every follower (enemies, collected orbs, returning boomerangs, following auras) straight at its
// target unit plus the offset, recomputed each frame; a follower whose target is gone stops at once and
// keeps its facing.
class FollowUnitSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    glm::vec3 DirectionToTarget(const ECS::Components::FollowUnitComponent& follow, int target,
                                const ECS::Components::MovableComponent& movable) const;

    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Pool<ECS::Components::FollowUnitComponent>* _follows = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
