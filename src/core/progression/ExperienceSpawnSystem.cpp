#include "core/progression/ExperienceSpawnSystem.h"

#include "core/combat/DeathComponent.h"
#include "core/progression/ProgressionComponents.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/UnitComponents.h"
#include "data/ExperienceData.h"
#include "ecs/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"

namespace ECS::Systems {

using namespace ECS::Components;

ExperienceSpawnSystem::ExperienceSpawnSystem(const Data::ExperienceData& experienceData,
                                             const engine::GameObject& orbTemplate,
                                             Models::EcsRuntimeModel& runtimeModel)
    : _experienceData(experienceData), _orbTemplate(orbTemplate), _runtimeModel(runtimeModel) {}

void ExperienceSpawnSystem::Init(ecs::Systems& systems) {
    _world = &systems.GetWorld();
    _units = &_world->GetPool<UnitComponent>();
    _experiences = &_world->GetPool<ExperienceComponent>();
    _dyingEnemies = &_world->Filter<DeathComponent>().Inc<EnemyComponent>().Inc<UnitComponent>().End();
}

void ExperienceSpawnSystem::Run(ecs::Systems&) {
    for (const int enemy : *_dyingEnemies) {
        const UnitComponent& unit = _units->Get(enemy);
        SpawnExp(unit.Transform->GetPosition(), _experienceData.GetExperience(unit.Id));
    }
}

void ExperienceSpawnSystem::SpawnExp(const glm::vec3& position, float expValue) {
    const int orb = _world->NewEntity();
    _experiences->Add(orb).Value = expValue;
    engine::GameObject& object =
        engine::Instantiate(_orbTemplate, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    _runtimeModel.AddExp(_world->PackEntity(orb), &object);
}

} // namespace ECS::Systems
