/*
 * Run resolves each follower's stored target handle, clears the velocities of its physics body if
 * it has one, and writes the direction found by DirectionToTarget into its movement and, where
 * present, its facing. The line to the target is straight and does not consult the navigation
 * mesh. MoveSystem later turns the direction into a change of position.
 */
#include "core/movement/FollowUnitSystem.h"

#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

// On x and z: a follower this close to its point has arrived.
constexpr float ARRIVAL_THRESHOLD = 0.1f;

} // namespace

using ECS::Components::FollowUnitComponent;
using ECS::Components::MovableComponent;
using ECS::Components::RotationComponent;
using ECS::Components::UnitComponent;

void FollowUnitSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _movables = &_world->GetPool<MovableComponent>();
    _units = &_world->GetPool<UnitComponent>();
    _rotations = &_world->GetPool<RotationComponent>();
    _follows = &_world->GetPool<FollowUnitComponent>();
    _filter = &_world->Filter<FollowUnitComponent>().Inc<MovableComponent>().End();
}

void FollowUnitSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        MovableComponent& movable = _movables->Get(entity);
        const FollowUnitComponent& follow = _follows->Get(entity);
        int target = -1;
        // The target is held as a packed handle, not a raw index, so a target that no longer
        // exists is noticed here; `target` is meaningful only when Unpack succeeds.
        if (!follow.Target.Unpack(*_world, target)) {
            movable.Direction = glm::vec3(0.0f);
            continue;
        }
        // Pursuit is steered here alone; pushes from the crowd must not carry over into the next step.
        if (movable.PhysicsBody != nullptr) {
            movable.PhysicsBody->SetVelocity(glm::vec3(0.0f));
            movable.PhysicsBody->SetAngularVelocity(glm::vec3(0.0f));
        }
        const glm::vec3 direction = DirectionToTarget(follow, target, movable);
        movable.Direction = direction;
        // Facing is optional for followers: one without a RotationComponent moves without being
        // turned.
        if (_rotations->Has(entity)) {
            _rotations->Get(entity).Direction = Utils::Vector3Extensions::WithY(direction, 0.0f);
        }
    }
}

// Returns a unit vector, or zero on arrival. From (0, 0, 0) to a point at (3, 0, 4) the result is
// (0.6, 0, 0.8). Height takes part in the normalising: a point at (3, 4, 0) gives (0.6, 0.8, 0),
// and as MoveSystem ignores the y part, the follower covers only 0.6 of its step on the ground.
glm::vec3 FollowUnitSystem::DirectionToTarget(const FollowUnitComponent& follow, int target,
                                              const MovableComponent& movable) const {
    const glm::vec3 point = _units->Get(target).Transform->GetPosition() + follow.Offset;
    const glm::vec3 own = movable.Transform()->GetPosition();
    // Height is left out of this test, so a follower directly below or above its point has arrived
    // and does not try to climb.
    if (Utils::Vector3Extensions::ApproximatelyXZ(point, own, ARRIVAL_THRESHOLD)) {
        return glm::vec3(0.0f);
    }
    return engine::Normalized(point - own);
}

} // namespace ECS::Systems
