#include "core/world/EcsRuntimeService.h"

#include <stdexcept>

#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "services/analytics/AnalyticsService.h"

namespace Services::Core {

EcsRuntimeService::EcsRuntimeService(Analytics::AnalyticsService& analytics,
                                     Models::LevelRuntimeModel& levelRuntimeModel,
                                     const container::Scope& scope)
    : _analytics(analytics), _levelRuntimeModel(levelRuntimeModel), _scope(scope) {}

EcsRuntimeService::~EcsRuntimeService() = default;

void EcsRuntimeService::Initialize() {
    _systemsList = _scope.ResolveAll<ecs::ISystem>();
    _initWithWorldSystems = _scope.ResolveAll<ecs::IInitWithWorld>();
    _world = std::make_unique<ecs::World>();
    _systems = std::make_unique<ecs::Systems>(*_world);
    for (ecs::ISystem* system : _systemsList) {
        _systems->Add(*system);
    }
    for (ecs::IInitWithWorld* service : _initWithWorldSystems) {
        service->InitWithWorld(*_world);
    }
    _systems->Init();
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    if (level == nullptr) {
        throw std::logic_error("the level pipeline started without a selected level");
    }
    _analytics.TrackLevelStarted(level->Name);
}

void EcsRuntimeService::Tick() {
    _systems->Run();
}

void EcsRuntimeService::Dispose() {
    if (_systems != nullptr) {
        _systems->Destroy();
        _systems.reset();
    }
    if (_world != nullptr) {
        _world->Destroy();
        _world.reset();
    }
}

} // namespace Services::Core
