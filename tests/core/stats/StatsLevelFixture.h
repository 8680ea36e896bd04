#pragma once

#include <gtest/gtest.h>

#include "core/stats/StatsService.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/Time.h"

namespace Tests::Stats {

// A world, the stats service attached to it and an empty system group; a test adds its systems,
// calls InitSystems once, then steps frames.
class StatsLevelFixture : public ::testing::Test {
protected:
    StatsLevelFixture() { _stats.InitWithWorld(_world); }

    void TearDown() override { _systems.Destroy(); }

    void InitSystems() { _systems.Init(); }

    void StepFrame(float seconds) {
        engine::Time::Advance(seconds);
        _systems.Run();
    }

    ecs::World _world;
    Services::Core::StatsService _stats;
    ecs::Systems _systems{_world};
};

} // namespace Tests::Stats
