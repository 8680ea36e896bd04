/*
 * Turns the directions stored by the steering systems into new positions, so those systems must
 * run earlier in the frame for their result to show at once. An entity with a zero direction keeps
 * its x and z but is still set back to its StartY.
 */
#include "core/movement/MoveSystem.h"

#include "ecs/World.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace ECS::Systems {

using ECS::Components::MovableComponent;

MoveSystem::MoveSystem(Services::Core::StatsService& stats) : _stats(stats) {}

void MoveSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _movables = &world.GetPool<MovableComponent>();
    _filter = &world.Filter<MovableComponent>().End();
}

void MoveSystem::Run(ecs::Systems&) {
    const float deltaTime = engine::Time::DeltaTime();
    for (const int entity : *_filter) {
        MovableComponent& movable = _movables->Get(entity);
        // At speed 5 and a frame of 0.02 seconds the step is 0.1, so a direction of (0.6, 0, 0.8)
        // moves the entity 0.06 on x and 0.08 on z.
        const float step = _stats.Get(entity, Data::StatType::MovementSpeed) * deltaTime;
        const glm::vec3 position = movable.Transform()->GetPosition();
        // The direction's height is dropped: a leg that climbs moves less along the ground.
        movable.Transform()->SetPosition({position.x + step * movable.Direction.x, movable.StartY,
                                          position.z + step * movable.Direction.z});
    }
}

} // namespace ECS::Systems
