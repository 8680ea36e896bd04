#pragma once

#include "core/stats/HealComponent.h"
#include "core/stats/StatsService.h"
#include "core/world/UnitComponents.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Applies the frame's queued healing, capped at the effective maximum health, and consumes the request.
// A heal also pulls a unit above a lowered maximum down to it.
class HealSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit HealSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::HealComponent>* _heals = nullptr;
    ecs::Pool<ECS::Components::HealthComponent>* _healths = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
