#pragma once

#include "core/stats/StatsService.h"
#include "core/stats/TimeBoundStatModifierComponent.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Applies each running time-limited modifier once a frame and counts its game time down; an entry
// still applies in the frame its time runs out.
class TimeBoundStatModifiersSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit TimeBoundStatModifiersSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void ApplyAndCountDown(int entity, ECS::Components::TimeBoundStatModifierComponent& component,
                           float deltaTime);

    Services::Core::StatsService& _stats;
    ecs::Pool<ECS::Components::TimeBoundStatModifierComponent>* _pool = nullptr;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
