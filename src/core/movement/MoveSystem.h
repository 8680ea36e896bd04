#pragma once

#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Moves every movable entity along its direction at its effective movement speed over the scaled frame
// time, on the ground plane at the height it started at.
class MoveSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit MoveSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::MovableComponent>* _movables = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
