#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "AutoplayBot.h"
#include "SessionLog.h"
#include "container/Scope.h"
#include "core/combat/CombatTally.h"
#include "core/stats/StatsService.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/StatType.h"
#include "ecs/Filter.h"
#include "ecs/World.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Clock.h"
#include "engine/scene/Transform.h"
#include "engine/storage/TempFolder.h"
#include "meta/Currencies.h"
#include "meta/TalentsModel.h"
#include "scenes/GameSession.h"
#include "support/HeadlessSession.h"
#include "support/LevelFixture.h"
#include "support/WorldHash.h"

// The golden run: the first level played headless from a fixed seed by the autoplay bot (a thumb that
// reacts to what it sees, so the same for the same simulation), through the fight of its first wave
// into the second (the squad fires on its own; the offers and the wave popup are answered). Its end state
// (units, enemies, waves, the fight's tally, the player's level and squad) is hashed and the hash must equal
// GOLDEN_HASH, so any change to what the level simulates shows up here and is accepted on purpose.
//
// To accept a deliberate change: run
//     game_tests --gtest_filter='GoldenRun.*'
// copy the hash printed by the failure of MatchesTheCommittedHash into GOLDEN_HASH, and commit it
// together with the change that moved it, saying in the message why the simulation changed.
namespace {

using Tests::Support::LevelFixture;
using Tests::Support::LevelSettings;

constexpr uint64_t GOLDEN_HASH = 0x3375fced9d331389ull;
constexpr uint32_t GOLDEN_SEED = 20240611;
constexpr uint32_t OTHER_SEED = 7;
// Past the first wave's popup, well into the second wave.
constexpr int GOLDEN_FRAMES = 4500;

using Tests::Support::StateHash;
using Tests::Support::UnitEntitiesInOrder;

uint64_t HashLevel(const LevelFixture& level) {
    return Tests::Support::HashLevelScope(level.LevelScope());
}

struct GoldenResult {
    uint64_t Hash = 0;
    int32_t WaveIndex = 0;
    int EnemiesAlive = 0;
    Models::CombatTally Tally;
    int PlayerLevel = 1;
    int Companions = 0;
};

GoldenResult RunGoldenLevel(uint32_t seed = GOLDEN_SEED) {
    LevelFixture level(LevelSettings{.LevelNumber = 1, .Seed = seed, .AnswerPicks = false});
    const LevelFixture* playing = &level;
    level.Session().Host().SetInputSource(
        std::make_unique<app::AutoplayBot>([playing] { return &playing->LevelScope(); }));
    level.StepFrames(GOLDEN_FRAMES);
    return {HashLevel(level),
            level.LevelScope().Resolve<Models::WavesRuntimeModel>().CurrentWaveIndex,
            level.RuntimeModel().EnemiesCountLeft(),
            level.LevelScope().Resolve<Models::CombatTally>(),
            level.LevelScope().Resolve<Models::PlayerRuntimeDataModel>().ExpModel().Level(),
            level.World().Filter<ECS::Components::CompanionComponent>().End().GetEntitiesCount()};
}

std::string Hex(uint64_t value) {
    char text[19] = {};
    std::snprintf(text, sizeof(text), "0x%016llx", static_cast<unsigned long long>(value));
    return text;
}

TEST(GoldenRun, MatchesTheCommittedHash) {
    const GoldenResult result = RunGoldenLevel();
    const uint64_t hash = result.Hash;

    EXPECT_EQ(result.WaveIndex, 1) << "the squad fights through the first wave into the second";
    EXPECT_GT(result.EnemiesAlive, 0) << "enemies of the second wave are walking";
    EXPECT_GT(result.Tally.Kills, 0);
    // Not one shot per kill: a rocket's blast or a boomerang's path fells several of the weak crowd.
    EXPECT_GT(result.Tally.ShotsFired, 0);
    EXPECT_GT(result.Tally.DamageDealt, 0.0);
    EXPECT_GE(result.PlayerLevel, 2) << "the player levelled up";
    EXPECT_GE(result.Companions, 1) << "a companion joined";
    EXPECT_EQ(hash, GOLDEN_HASH) << "the golden run now hashes to " << Hex(hash)
                                 << "; if the simulation changed on purpose, make that GOLDEN_HASH";
}

TEST(GoldenRun, RepeatsItselfInOneProcess) {
    const uint64_t first = RunGoldenLevel().Hash;
    const uint64_t second = RunGoldenLevel().Hash;

    EXPECT_EQ(first, second) << Hex(first) << " then " << Hex(second);
}

// The seed reaches the simulation: where enemies appear depends on it.
TEST(GoldenRun, AnotherSeedGivesAnotherHash) {
    const uint64_t golden = RunGoldenLevel().Hash;
    const uint64_t other = RunGoldenLevel(OTHER_SEED).Hash;

    EXPECT_NE(golden, other) << Hex(golden);
}

// The golden session: from an empty data folder the bot plays level 1 at the first start until the menu
// opens; the run ends (saving) and a new one starts from the saved files, where the bot spends its coins
// on talents, presses play and fights for SESSION_LEVEL_FRAMES. The wall clock is held still, so the
// talent rolls and the energy clock repeat. The hash covers the session's outcome, what was bought and
// kept, and the second level's state.
constexpr uint64_t GOLDEN_SESSION_HASH = 0xea8d65e64528ad27ull;
constexpr int SESSION_LEVEL_FRAMES = 1200;
constexpr int SESSION_FRAME_LIMIT = 60 * 60 * 10;

class GoldenSession {
public:
    uint64_t Run() {
        Start();
        app::SessionLog first(*_session, {});
        StepUntil(first, [this] { return _session->MenuScope() != nullptr; });
        EXPECT_EQ(first.Levels().size(), 1u);
        for (const app::PlayedLevel& played : first.Levels()) {
            _hash.Add(static_cast<int32_t>(played.Level));
            _hash.Add(static_cast<int32_t>(played.Outcome.size()));
            _hash.Add(static_cast<int32_t>(played.Kills));
            _hash.Add(played.Reward);
        }
        Start();
        app::SessionLog second(*_session, {});
        StepUntil(second, [this] { return _session->LevelScope() != nullptr; });
        for (int frame = 0; frame < SESSION_LEVEL_FRAMES; ++frame) {
            Step(second);
        }
        HashKept();
        HashSecondLevel();
        return _hash.Value();
    }

private:
    void Start() {
        _session.reset();
        Scenes::GameSessionSettings settings = Tests::Support::HeadlessSessionSettings(_folder.Path());
        settings.Seed = GOLDEN_SEED;
        _session = std::make_unique<Scenes::GameSession>(settings);
        const int64_t still = engine::Clock::TicksFromCivil(2026, 6, 11, 12);
        engine::Clock::SetSource([still] { return still; });
        Scenes::GameSession* playing = _session.get();
        _session->Host().SetInputSource(std::make_unique<app::AutoplayBot>(
            [playing] { return playing->LevelScope(); }, [playing] { return playing->MenuScope(); }));
    }

    void Step(app::SessionLog& log) {
        _session->App().RunFrame(LevelFixture::FRAME);
        log.OnFrame();
    }

    template <class F> void StepUntil(app::SessionLog& log, F done) {
        for (int frame = 0; frame < SESSION_FRAME_LIMIT && !done(); ++frame) {
            Step(log);
        }
        ASSERT_TRUE(done()) << "the session got stuck";
    }

    void HashKept() {
        const container::Scope& application = _session->ApplicationScope();
        const auto& wallet = application.Resolve<Data::Currencies>();
        _hash.Add(wallet.Get(Data::CurrencyType::Soft));
        _hash.Add(wallet.Get(Data::CurrencyType::Energy));
        for (const auto& entry : application.Resolve<Models::TalentsModel>().TalentUpgrades()) {
            _hash.Add(static_cast<int32_t>(entry.Key));
            _hash.Add(entry.Value.Level);
        }
    }

    void HashSecondLevel() {
        const container::Scope* level = _session->LevelScope();
        ASSERT_NE(level, nullptr);
        _hash.Add(level->Resolve<Models::LevelRuntimeModel>().LevelNumber());
        const auto& waves = level->Resolve<Models::WavesRuntimeModel>();
        _hash.Add(waves.CurrentWaveIndex);
        _hash.AddQuantised(waves.WaveTime);
        const auto& tally = level->Resolve<Models::CombatTally>();
        _hash.Add(tally.Kills);
        _hash.Add(tally.ShotsFired);
        ecs::World& world = *level->Resolve<Services::Core::EcsRuntimeService>().World();
        const auto& stats = level->Resolve<Services::Core::StatsService>();
        auto& units = world.GetPool<ECS::Components::UnitComponent>();
        for (const int unit : UnitEntitiesInOrder(world)) {
            const glm::vec3 position = units.Get(unit).Transform->GetPosition();
            _hash.AddQuantised(position.x);
            _hash.AddQuantised(position.z);
            for (int32_t type = 0; type < Data::STAT_TYPES_COUNT; ++type) {
                _hash.AddQuantised(stats.Get(unit, static_cast<Data::StatType>(type)));
            }
        }
    }

    engine::testing::TempFolder _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    StateHash _hash;
};

TEST(GoldenSession, MatchesTheCommittedHash) {
    const uint64_t hash = GoldenSession().Run();

    EXPECT_EQ(hash, GOLDEN_SESSION_HASH) << "the golden session now hashes to " << Hex(hash)
                                         << "; if the game changed on purpose, make that GOLDEN_SESSION_HASH";
}

} // namespace
