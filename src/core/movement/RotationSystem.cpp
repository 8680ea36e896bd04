#include "core/movement/RotationSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "utils/Vector3Extensions.h"

namespace ECS::Systems {

namespace {

// Per axis: a facing this close to zero means "keep facing as you are".
constexpr float NO_FACING_THRESHOLD = 0.1f;
// |dot| of two rotations at most MAX_TURN_DEGREES apart: such a turn completes this frame, so the
// interpolation (two arc cosines and sines per unit) can be skipped.
const float COS_HALF_MAX_TURN = std::cos(glm::radians(RotationSystem::MAX_TURN_DEGREES * 0.5f));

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
        const float c = std::min(std::abs(glm::dot(from, to)), 1.0f);
        if (c >= COS_HALF_MAX_TURN) {
            rotation.Transform->SetRotation(to);
            continue;
        }
        const float angle = glm::degrees(2.0f * std::acos(c));
        const float fraction = MAX_TURN_DEGREES / angle;
        rotation.Transform->SetRotation(glm::normalize(glm::slerp(from, to, fraction)));
    }
}

} // namespace ECS::Systems
