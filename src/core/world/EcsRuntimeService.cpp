/*
 * Builds a level's world and system pipeline, runs the pipeline on each Tick and tears both down.
 * Initialize adds the systems in list order, hands the world to the listed services, and only then
 * runs the pipeline's Init. Dispose goes the other way, from the pipeline back to the world.
 */
#include "core/world/EcsRuntimeService.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/world/ILevelAnalytics.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/Systems.h"
#include "ecs/World.h"

namespace Services::Core {

namespace {

template <class T> void CheckNoNull(const std::vector<T*>& list, const char* name) {
    if (std::find(list.begin(), list.end(), nullptr) != list.end()) {
        throw std::invalid_argument(std::string("EcsRuntimeService: a null entry in ") + name);
    }
}

} // namespace

EcsRuntimeService::EcsRuntimeService(ILevelAnalytics& analytics, Models::LevelRuntimeModel& levelRuntimeModel,
                                     std::vector<ecs::ISystem*> systemsList,
                                     std::vector<ecs::IInitWithWorld*> initWithWorldSystems)
    : _analytics(analytics), _levelRuntimeModel(levelRuntimeModel), _systemsList(std::move(systemsList)),
      _initWithWorldSystems(std::move(initWithWorldSystems)) {
    CheckNoNull(_systemsList, "systemsList");
    CheckNoNull(_initWithWorldSystems, "initWithWorldSystems");
}

// Defined here, where ecs::World and ecs::Systems are complete types, as the unique_ptr members
// need in order to delete them.
EcsRuntimeService::~EcsRuntimeService() = default;

void EcsRuntimeService::Initialize() {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    if (level == nullptr) {
        throw std::logic_error("the level started without a selected level");
    }
    _world = std::make_unique<ecs::World>();
    _systems = std::make_unique<ecs::Systems>(*_world);
    for (ecs::ISystem* system : _systemsList) {
        _systems->Add(*system);
    }
    for (ecs::IInitWithWorld* service : _initWithWorldSystems) {
        service->InitWithWorld(*_world);
    }
    _systems->Init();
    // Reached only when Init returned without throwing, so a start that failed is not reported.
    _analytics.TrackLevelStarted(level->Name);
}

void EcsRuntimeService::Tick() {
    if (_systems == nullptr) {
        throw std::logic_error("the level pipeline ticked without a successful Initialize");
    }
    _systems->Run();
}

// The pipeline goes first because it was built on the world. The null checks make a second call,
// or one before Initialize, do nothing.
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
