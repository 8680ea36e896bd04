#pragma once

#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Turns every rotating unit toward its facing direction by at most MAX_TURN_DEGREES a frame, whatever the
// frame time, so units still turn while time is stopped. A facing near zero keeps the rotation.
class RotationSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    static constexpr float MAX_TURN_DEGREES = 20.0f;

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    ecs::Pool<ECS::Components::RotationComponent>* _rotations = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
