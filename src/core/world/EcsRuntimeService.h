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

namespace container {
class Scope;
}

namespace Models {
class LevelRuntimeModel;
}

namespace Services::Analytics {
class AnalyticsService;
}

namespace Services::Core {

// Owns the level's world for the lifetime of the level scope and runs the system pipeline once per frame.
class EcsRuntimeService : public container::IInitializable,
                          public container::ITickable,
                          public container::IDisposable {
public:
    // The systems and world-aware services are taken from the scope when it starts, in binding order,
    // because they are bound after this service.
    EcsRuntimeService(Analytics::AnalyticsService& analytics, Models::LevelRuntimeModel& levelRuntimeModel,
                      const container::Scope& scope);
    ~EcsRuntimeService() override;

    void Initialize() override;
    void Tick() override;
    void Dispose() override;

    // The level's world; null before Initialize and after Dispose.
    ecs::World* World() const { return _world.get(); }

private:
    Analytics::AnalyticsService& _analytics;
    Models::LevelRuntimeModel& _levelRuntimeModel;
    const container::Scope& _scope;
    std::vector<ecs::ISystem*> _systemsList;
    std::vector<ecs::IInitWithWorld*> _initWithWorldSystems;
    std::unique_ptr<ecs::World> _world;
    std::unique_ptr<ecs::Systems> _systems;
};

} // namespace Services::Core
