#pragma once

#include "core/stats/StatsService.h"
#include "ecs/Filter.h"
#include "ecs/Systems.h"

namespace ECS::Systems {

// Queues each regenerating unit's heal of the frame: its HealthRegeneration times the scaled frame time,
// so nothing regenerates while time is stopped.
class HealthRegenerationSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    explicit HealthRegenerationSystem(Services::Core::StatsService& stats);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    ecs::Filter* _filter = nullptr;
};

} // namespace ECS::Systems
