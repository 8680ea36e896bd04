#pragma once

#include <memory>
#include <vector>

#include "container/ScopeLifecycle.h"

namespace ecs {
class World;
class Systems;
class ISystem;
class IInitWithWorld;
} // namespace ecs

namespace Models {
class LevelRuntimeModel;
}

namespace Services::Core {

class ILevelAnalytics;

// Owns the level's world for the lifetime of the level scope and runs the system pipeline once per frame.
class EcsRuntimeService : public container::IInitializable,
                          public container::ITickable,
                          public container::IDisposable {
public:
    // `systemsList`: the level's systems in pipeline order; `initWithWorldSystems`: the objects that get
    // the world before any system's Init, in the order they get it. All must outlive this service; most
    // are bound after it, so the installer makes them first. A null entry throws std::invalid_argument.
    EcsRuntimeService(ILevelAnalytics& analytics, Models::LevelRuntimeModel& levelRuntimeModel,
                      std::vector<ecs::ISystem*> systemsList,
                      std::vector<ecs::IInitWithWorld*> initWithWorldSystems);
    ~EcsRuntimeService() override;

    // Throws std::logic_error before creating anything when no level is selected: the level start is
    // reported under the level's name.
    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The level's world; null before Initialize and after Dispose.
    ecs::World* World() const { return _world.get(); }
    // The level's system group, for tools that time the systems one by one; null when World() is.
    ecs::Systems* Systems() const { return _systems.get(); }

private:
    ILevelAnalytics& _analytics;
    Models::LevelRuntimeModel& _levelRuntimeModel;
    std::vector<ecs::ISystem*> _systemsList;
    std::vector<ecs::IInitWithWorld*> _initWithWorldSystems;
    std::unique_ptr<ecs::World> _world;
    std::unique_ptr<ecs::Systems> _systems;
};

} // namespace Services::Core
