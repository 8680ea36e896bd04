#pragma once

#include "ecs/Filter.h"
#include "ecs/Pool.h"
#include "ecs/Systems.h"

namespace Data {
class ExperienceData;
}

namespace engine {
class GameObject;
}

namespace Models {
class EcsRuntimeModel;
}

namespace ECS::Components {
struct UnitComponent;
} // namespace ECS::Components

namespace ECS::Systems {

// Drops an experience orb where each enemy dies, worth its id's entry in the experience table.
class ExperienceSpawnSystem final : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    // `orbTemplate` is copied for every orb.
    ExperienceSpawnSystem(const Data::ExperienceData& experienceData, const engine::GameObject& orbTemplate,
                          Models::EcsRuntimeModel& runtimeModel);

    void Init(ecs::Systems& systems) override;
    void Run(ecs::Systems& systems) override;

private:
    const Data::ExperienceData& _experienceData;
    const engine::GameObject& _orbTemplate;
    Models::EcsRuntimeModel& _runtimeModel;
    ecs::World* _world = nullptr;
    ecs::Pool<ECS::Components::UnitComponent>* _units = nullptr;
    ecs::Filter* _dyingEnemies = nullptr;
};

} // namespace ECS::Systems
