#pragma once

#include "core/stats/StatsService.h"
#include "ecs/Filter.h"
#include "ecs/PackedEntity.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

#include <functional>

namespace ECS::Systems {

// Every companion's maximum health adds to the player's, for as long as the companion lives.
class AddMaxHealthForCompanionsSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // playerEntity reads the runtime model's player, e.g. [&model] { return model.PlayerEntity(); }.
    AddMaxHealthForCompanionsSystem(Services::Core::StatsService& stats,
                                    std::function<ecs::PackedEntity()> playerEntity);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    Services::Core::StatsService& _stats;
    std::function<ecs::PackedEntity()> _playerEntity;
    ecs::World* _world = nullptr;
    ecs::Filter* _companions = nullptr;
};

} // namespace ECS::Systems
