#pragma once

#include <vector>

#include "core/stats/ITalentBonuses.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

namespace ECS::Components {
struct AuraComponent;
}

namespace ECS::Systems {

// The bought talents, added every frame to the player, every companion and every aura one of them
// created, so that a unit or aura made during the level has them from its first frame.
class ApplyTalentsSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    ApplyTalentsSystem(Services::Core::StatsService& stats, const Models::EcsRuntimeModel& runtimeModel,
                       const Services::Core::ITalentBonuses& talents);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    void CollectSquad();

    Services::Core::StatsService& _stats;
    const Models::EcsRuntimeModel& _runtimeModel;
    const Services::Core::ITalentBonuses& _talents;
    const Services::Core::ITalentBonuses::Visitor _apply;
    ecs::World* _world = nullptr;
    ecs::Filter* _companions = nullptr;
    ecs::Filter* _auras = nullptr;
    ecs::Pool<ECS::Components::AuraComponent>* _auraPool = nullptr;
    // Refilled every frame; keeps its storage.
    std::vector<int> _entities;
};

} // namespace ECS::Systems
