#include "core/movement/RotationSystem.h"

#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

namespace ECS::Systems {

namespace {

// Per axis: a facing this close to zero means "keep facing as you are".
constexpr float NO_FACING_THRESHOLD = 0.1f;

} // namespace

using ECS::Components::RotationComponent;

void RotationSystem::Init(ecs::Systems& systems) {
    ecs::World& world = systems.GetWorld();
    _rotations = &world.GetPool<RotationComponent>();
    _filter = &world.Filter<RotationComponent>().End();
}

void RotationSystem::Run(ecs::Systems&) {
    for (const int entity : *_filter) {
        RotationComponent& rotation = _rotations->Get(entity);
        if (Utils::Vector3Extensions::Approximately(rotation.Direction, glm::vec3(0.0f),
                                                    NO_FACING_THRESHOLD)) {
            continue;
        }
        const glm::quat to = engine::LookRotation(rotation.Direction, engine::VECTOR_UP);
        const glm::quat from = rotation.Transform->GetRotation();
        const float angle = engine::Angle(from, to);
        if (angle == 0.0f) {
            rotation.Transform->SetRotation(to);
            continue;
        }
        const float fraction = std::min(1.0f, MAX_TURN_DEGREES / angle);
        rotation.Transform->SetRotation(glm::normalize(glm::slerp(from, to, fraction)));
    }
}

} // namespace ECS::Systems
