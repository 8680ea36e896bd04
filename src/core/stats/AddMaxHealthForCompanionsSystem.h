#pragma once

#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "ecs/Filter.h"
#include "ecs/PackedEntity.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

namespace ECS::Systems {

// Every companion's maximum health adds to the player's, for as long as the companion lives.
class AddMaxHealthForCompanionsSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    AddMaxHealthForCompanionsSystem(Services::Core::StatsService& stats,
                                    const Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    const Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Filter* _companions = nullptr;
};

} // namespace ECS::Systems
