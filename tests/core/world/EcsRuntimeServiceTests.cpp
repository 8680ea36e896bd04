/*
 * Follows the service through its life: construction, Initialize, Tick and Dispose. The analytics
 * back end, the systems and the world users all write to one shared journal, so a single
 * comparison checks which calls were made and in what order across all three. A level has to be
 * selected before Initialize, which throws without one, and Tick throws when there is no world to
 * run on.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "ecs/IInitSystem.h"
#include "ecs/IInitWithWorld.h"
#include "ecs/IRunSystem.h"
#include "ecs/Systems.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsRealization.h"

namespace {

using Services::Core::EcsRuntimeService;
using Journal = std::vector<std::string>;

class JournalAnalytics : public Services::Analytics::IAnalyticsRealization {
public:
    explicit JournalAnalytics(Journal& journal) : _journal(journal) {}
    // Records only the entry at 0 and expects it to hold a string; a missing entry or another type
    // throws here.
    void SendEvent(const std::string& id, const Services::Analytics::EventParameters& dic, bool) override {
        _journal.push_back(id + " " + std::get<std::string>(dic.at(0).second));
    }

private:
    Journal& _journal;
};

class JournalSystem : public ecs::IInitSystem, public ecs::IRunSystem {
public:
    JournalSystem(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void Init(ecs::Systems&) override { _journal.push_back("init " + _name); }
    void Run(ecs::Systems&) override { _journal.push_back("run " + _name); }

private:
    Journal& _journal;
    std::string _name;
};

class JournalWorldUser : public ecs::IInitWithWorld {
public:
    JournalWorldUser(Journal& journal, std::string name) : _journal(journal), _name(std::move(name)) {}
    void InitWithWorld(ecs::World& world) override {
        World = &world;
        _journal.push_back("world " + _name);
    }
    ecs::World* World = nullptr;

private:
    Journal& _journal;
    std::string _name;
};

// The service with two systems and two world-aware objects, all writing to one journal.
class EcsRuntimeServiceTest : public ::testing::Test {
protected:
    EcsRuntimeServiceTest() { _level.Name = "Level 3"; }

    void SelectLevel() { _levelRuntimeModel.SetSelectedLevel(&_level); }

    // The journal comes first because later members hold references to it, and the service comes
    // last because it is built from members above it.
    Journal _journal;
    JournalAnalytics _backEnd{_journal};
    Services::Analytics::AnalyticsService _analytics{_backEnd};
    Models::LevelRuntimeModel _levelRuntimeModel;
    Data::LevelConfig _level;
    JournalSystem _first{_journal, "first"};
    JournalSystem _second{_journal, "second"};
    JournalWorldUser _model{_journal, "model"};
    JournalWorldUser _stats{_journal, "stats"};
    EcsRuntimeService _service{_analytics, _levelRuntimeModel, {&_first, &_second}, {&_model, &_stats}};
};

TEST_F(EcsRuntimeServiceTest, StartsTheWorldUsersThenTheSystemsThenReportsTheLevelOnce) {
    SelectLevel();

    _service.Initialize();

    // World users come before the systems, so a system's Init can already work with objects that
    // know the world. The level is reported last, once everything has started.
    EXPECT_EQ(_journal,
              (Journal{"world model", "world stats", "init first", "init second", "level_started Level 3"}));
    ASSERT_NE(_service.World(), nullptr);
    EXPECT_EQ(_model.World, _service.World());
    EXPECT_EQ(_stats.World, _service.World());
}

TEST_F(EcsRuntimeServiceTest, EachTickRunsTheSystemsInPipelineOrder) {
    SelectLevel();
    _service.Initialize();
    _journal.clear();

    _service.Tick();
    _service.Tick();

    EXPECT_EQ(_journal, (Journal{"run first", "run second", "run first", "run second"}));
}

TEST_F(EcsRuntimeServiceTest, DisposeDropsTheWorld) {
    SelectLevel();
    _service.Initialize();

    _service.Dispose();

    EXPECT_EQ(_service.World(), nullptr);
    EXPECT_THROW(_service.Tick(), std::logic_error);
}

TEST_F(EcsRuntimeServiceTest, WithoutASelectedLevelItFailsBeforeCreatingAnything) {
    try {
        _service.Initialize();
        // FAIL leaves the test at this point, so the checks below run only after the expected
        // exception.
        FAIL() << "expected an error";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "the level started without a selected level");
    }

    EXPECT_TRUE(_journal.empty()) << "no world handed out, no system initialised, nothing reported";
    EXPECT_EQ(_service.World(), nullptr);
    EXPECT_THROW(_service.Tick(), std::logic_error);
    // Dispose has to cope with a service that never got a world.
    _service.Dispose();
}

TEST_F(EcsRuntimeServiceTest, ANullSystemOrWorldUserIsAnError) {
    // The null sits behind a valid entry, so looking at the first element alone would not be
    // enough.
    EXPECT_THROW(EcsRuntimeService(_analytics, _levelRuntimeModel, {&_first, nullptr}, {}),
                 std::invalid_argument);
    EXPECT_THROW(EcsRuntimeService(_analytics, _levelRuntimeModel, {}, {nullptr}), std::invalid_argument);
}

} // namespace
