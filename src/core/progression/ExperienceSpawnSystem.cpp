/*
 * Creates an experience orb at the position of each enemy that carries a death component. Run
 * keeps no record of enemies already handled, so one orb per enemy depends on a dying enemy being
 * seen by a single Run.
 */
#include "core/progression/ExperienceSpawnSystem.h"

#include "core/combat/DeathComponent.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/ExperienceData.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"

namespace ECS::Systems {

using namespace ECS::Components;

ExperienceSpawnSystem::ExperienceSpawnSystem(const Data::ExperienceData& experienceData,
                                             const engine::GameObject& orbTemplate,
                                             Models::EcsRuntimeModel& runtimeModel)
    : _experienceData(experienceData), _orbTemplate(orbTemplate), _runtimeModel(runtimeModel) {}

void ExperienceSpawnSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    // EnemyComponent is required because collected orbs carry a DeathComponent too and must not
    // drop orbs of their own.
    _dyingEnemies = &_world->Filter<DeathComponent>().Inc<EnemyComponent>().Inc<UnitComponent>().End();
}

void ExperienceSpawnSystem::Run(ecs::Systems&) {
    for (const int enemy : *_dyingEnemies) {
        const UnitComponent& unit = _units->Get(enemy);
        // The orb's worth is looked up by the enemy's unit id.
        CreateHelper::CreateExperienceOrb(*_world, _orbTemplate, _runtimeModel, unit.Transform->GetPosition(),
                                          _experienceData.GetExperience(unit.Id));
    }
}

} // namespace ECS::Systems
