/*
 * Checks when enemies spawn, where they appear, how strong they are and which alert a spawn
 * raises. Most tests hand waves built from streams to a lone spawner through Start, set the wave
 * clock, wave index and wave state themselves and count the enemies after each frame. The last two
 * tests run a complete level instead and compare its enemies with their presets and with the
 * screen. Two clocks are in play: StepWave moves the wave time together with the engine's time,
 * while StepFrame and StepFrames leave the wave time where it is.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/movement/MovementLevelFixture.h"
#include "core/waves/EnemySpawnSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "scenes/GameContent.h"
#include "support/LevelFixture.h"

namespace {

using Data::WaveAlertType;
using Data::WaveState;
using ECS::Components::EnemyComponent;
using ECS::Components::ShowHealthComponent;
using ECS::Systems::EnemySpawnSystem;

// The shipped arenas' camera: above and behind the player, looking down at the ground ahead.
const glm::vec3 CAMERA_OFFSET{0.0f, 20.0f, -13.0f};
constexpr float CAMERA_PITCH = 58.0f;
// The tallest enemy template: its head must not show either.
constexpr float TALLEST_ENEMY = 2.4f;
// The movement fixture's enemy preset.
constexpr const char* ENEMY_ID = "Grunt";

// The window runs from start to start + duration with both ends included, and cooldown is the
// least time between two spawns in it. A stream made without a type raises no banner of its own.
Data::EnemyWave Stream(float start, float duration, float cooldown,
                       WaveAlertType type = WaveAlertType::None) {
    Data::EnemyWave stream;
    stream.EnemyId = ENEMY_ID;
    stream.StartSpawnTime = start;
    stream.SpawnDuration = duration;
    stream.SpawnCooldown = cooldown;
    stream.WaveType = type;
    return stream;
}

Data::LevelWave Wave(float duration, std::vector<Data::EnemyWave> streams) {
    Data::LevelWave wave;
    wave.Duration = duration;
    wave.EnemyWaves = std::move(streams);
    return wave;
}

// Whether a ground point (and a unit standing on it) lies outside what `camera` shows.
bool OutsideTheScreen(const engine::Camera& camera, const glm::vec3& point, float height) {
    // Tests the feet and the head separately, since a unit whose feet are below the screen's edge
    // can still show its head. One visible point is enough to fail.
    for (const float y : {point.y, point.y + height}) {
        const glm::vec3 screen = camera.WorldToScreenPoint({point.x, y, point.z});
        // A point behind the camera can project to x and y within the screen, so it counts as
        // visible only with a positive depth. Points exactly on the border count as visible.
        const bool inside = screen.z > 0.0f && screen.x >= 0.0f && screen.y >= 0.0f &&
                            screen.x <= static_cast<float>(engine::Screen::Width()) &&
                            screen.y <= static_cast<float>(engine::Screen::Height());
        if (inside) {
            return false;
        }
    }
    return true;
}

// The spawner on its own over the movement fixture's open ground, with the arenas' camera above a
// player at the origin. WavesRuntimeModel is driven by hand: nothing else advances the wave clock here.
class EnemySpawnSystemTest : public Tests::Movement::MovementLevelFixture {
protected:
    void SetUp() override {
        MovementLevelFixture::SetUp();
        engine::GameObject& cameraObject = CreateObject("Main Camera", CAMERA_OFFSET);
        cameraObject.SetTag("MainCamera");
        cameraObject.GetTransform().SetRotation(engine::Euler(CAMERA_PITCH, 0.0f, 0.0f));
        _camera = &cameraObject.AddComponent<engine::Camera>(60.0f);
        _player = CreatePlayer({0.0f, 0.0f, 0.0f});
        // The model gets a pointer to _level, so the waves that a test assigns to it later are the
        // ones the spawner reads.
        _levelRuntime.SetSelectedLevel(&_level);
        _levelRuntime.SetLevelNumber(1);
    }

    // The waves are in place before the system is initialized. Called once in a test, because it
    // also adds the spawner to the group.
    void Start(std::vector<Data::LevelWave> waves) {
        _level.Waves = std::move(waves);
        _systems.Add(_spawn);
        InitSystems();
    }

    // One frame of `seconds` with the wave clock running, as the wave service would tick it.
    void StepWave(float seconds) {
        // The clock moves before the systems run, so the spawner sees the time at the end of the
        // step: from 4.75, a step of 0.25 is judged at 5.0.
        _waves.WaveTime += seconds;
        StepFrame(seconds);
    }

    std::vector<int> Enemies() {
        std::vector<int> enemies;
        for (const int enemy : _world.Filter<EnemyComponent>().End()) {
            enemies.push_back(enemy);
        }
        return enemies;
    }

    // Counts the living enemies. Nothing kills one in the tests that use it, so it equals the
    // number spawned so far, over all waves and not just the current one.
    int Spawned() const { return _runtimeModel.EnemiesCountLeft(); }

    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
    EnemySpawnSystem _spawn{_enemyPresets, _weaponPresets, _runtimeModel, _levelRuntime, _waves, _stats};
    engine::Camera* _camera = nullptr;
    int _player = -1;
};

TEST_F(EnemySpawnSystemTest, AStreamSpawnsInsideItsWindowOnceMoreThanItsCooldownHasPassed) {
    struct Case {
        const char* name;
        float frame;
        std::vector<float> spawnWaveTimes;
    };
    // Start 5, duration 10, cooldown 2, in waves of their own so each case starts afresh.
    const Case cases[] = {
        {"quarter-second frames: exactly 2 s later is not more than the cooldown",
         0.25f,
         {5.0f, 7.25f, 9.5f, 11.75f, 14.0f}},
        {"half-second frames: the window's end is inside it", 0.5f, {5.0f, 7.5f, 10.0f, 12.5f, 15.0f}},
        {"frames longer than the cooldown: the first frame past the start, one per frame",
         3.0f,
         {6.0f, 9.0f, 12.0f, 15.0f}},
    };
    std::vector<Data::LevelWave> waves;
    // Each case gets a wave of its own with an identical stream. Moving CurrentWaveIndex on then
    // starts a timetable that the case before has not touched.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        waves.push_back(Wave(20.0f, {Stream(5.0f, 10.0f, 2.0f)}));
    }
    Start(std::move(waves));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        _waves.CurrentWaveIndex = static_cast<int>(i);
        _waves.WaveTime = 0.0f;
        std::vector<float> spawnWaveTimes;
        // Runs to 18 s, past the window's end at 15 s, so a spawn after the end would be recorded
        // too.
        while (_waves.WaveTime < 18.0f) {
            const int before = Spawned();
            StepWave(c.frame);
            ASSERT_LE(Spawned() - before, 1) << "at wave time " << _waves.WaveTime;
            if (Spawned() > before) {
                spawnWaveTimes.push_back(_waves.WaveTime);
            }
        }
        // Exact comparison works because steps of 0.25, 0.5 and 3 s add up without rounding in a
        // float. With quarter-second frames the spawn at 5 blocks 7.0, which is exactly 2 s later,
        // and lets 7.25 through; after 14.0 the next would be 16.25, outside the window.
        EXPECT_EQ(spawnWaveTimes, c.spawnWaveTimes);
    }
}

TEST_F(EnemySpawnSystemTest, AStreamsFirstSpawnRaisesItsAlertAndLaterSpawnsLeaveTheAlertAlone) {
    struct Case {
        WaveAlertType type;
        WaveAlertType pending;
    };
    // A None stream still overwrites an alert that the banner has not shown yet.
    const Case cases[] = {
        {WaveAlertType::None, WaveAlertType::BigWave},
        {WaveAlertType::EliteEnemy, WaveAlertType::None},
        {WaveAlertType::BigWave, WaveAlertType::EliteEnemy},
    };
    std::vector<Data::LevelWave> waves;
    for (const Case& c : cases) {
        waves.push_back(Wave(20.0f, {Stream(1.0f, 10.0f, 1.0f, c.type)}));
    }
    Start(std::move(waves));

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(Data::ToString(c.type));
        _waves.CurrentWaveIndex = static_cast<int>(i);
        // The step of 0.5 s below brings the clock to 1.0, exactly the stream's start, so the
        // first spawn falls on that frame.
        _waves.WaveTime = 0.5f;
        _waves.WaveAlert = c.pending;
        const int before = Spawned();

        StepWave(0.5f);
        ASSERT_EQ(Spawned(), before + 1);
        EXPECT_EQ(_waves.WaveAlert, c.type);

        // The pending alert differs from the stream's type in each case. Put back here, it has to
        // survive the second spawn, which comes at 2.5 s, 1.5 s after the first and so past the
        // cooldown of 1 s.
        _waves.WaveAlert = c.pending;
        StepWave(1.5f);
        ASSERT_EQ(Spawned(), before + 2);
        EXPECT_EQ(_waves.WaveAlert, c.pending);
    }
}

TEST_F(EnemySpawnSystemTest, StreamsStartingOnOneFrameEachSpawnAndTheLaterDecidesTheAlert) {
    // The second wave holds the same two types in the opposite order, which shows that the
    // position in the list decides and not some ranking of the alerts.
    Start({Wave(20.0f, {Stream(0.0f, 10.0f, 1.0f, WaveAlertType::EliteEnemy),
                        Stream(0.0f, 10.0f, 1.0f, WaveAlertType::BigWave)}),
           Wave(20.0f, {Stream(0.0f, 10.0f, 1.0f, WaveAlertType::BigWave),
                        Stream(0.0f, 10.0f, 1.0f, WaveAlertType::EliteEnemy)})});

    StepWave(0.1f);
    EXPECT_EQ(Spawned(), 2);
    EXPECT_EQ(_waves.WaveAlert, WaveAlertType::BigWave);

    _waves.CurrentWaveIndex = 1;
    _waves.WaveTime = 0.0f;
    StepWave(0.1f);
    EXPECT_EQ(Spawned(), 4);
    EXPECT_EQ(_waves.WaveAlert, WaveAlertType::EliteEnemy);
}

TEST_F(EnemySpawnSystemTest, OnlyEliteStreamsEnemiesShowTheirHealth) {
    Start({Wave(20.0f, {Stream(0.0f, 10.0f, 1.0f, WaveAlertType::None),
                        Stream(0.0f, 10.0f, 1.0f, WaveAlertType::EliteEnemy),
                        Stream(0.0f, 10.0f, 1.0f, WaveAlertType::BigWave)})});

    StepWave(0.1f);

    // The indexes below rely on the filter returning the enemies in the order they were made,
    // which is the order of the streams.
    const std::vector<int> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 3u);
    auto& showHealth = _world.GetPool<ShowHealthComponent>();
    EXPECT_FALSE(showHealth.Has(enemies[0]));
    EXPECT_TRUE(showHealth.Has(enemies[1]));
    EXPECT_FALSE(showHealth.Has(enemies[2]));
}

TEST_F(EnemySpawnSystemTest, NothingSpawnsOutsideAWaveInProgressEvenInsideAnOpenWindow) {
    Start({Wave(20.0f, {Stream(0.0f, 30.0f, 1.0f, WaveAlertType::BigWave)})});
    // StepFrames does not move the wave clock, so it stays at 5 s, inside the window of 0 to 30 s.
    // The ten frames of 0.5 s also exceed the cooldown, which leaves the wave's state as the only
    // thing that can hold a spawn back.
    _waves.WaveTime = 5.0f;

    for (const WaveState state : {WaveState::FinishThem, WaveState::Finished, WaveState::WaitForStartNextWave,
                                  WaveState::StartNextWave}) {
        SCOPED_TRACE(static_cast<int>(state));
        _waves.WaveState = state;
        StepFrames(10, 0.5f);
        EXPECT_EQ(Spawned(), 0);
        EXPECT_EQ(_waves.WaveAlert, WaveAlertType::None);
    }

    // The same window and clock spawn at once when the state allows it, so the zeros above did not
    // come from a stream that could never spawn.
    _waves.WaveState = WaveState::InProgress;
    StepFrame();
    EXPECT_EQ(Spawned(), 1);
}

TEST_F(EnemySpawnSystemTest, CooldownsBelongToAStreamsPlaceInTheLevelNotToItsValues) {
    const Data::EnemyWave same = Stream(0.0f, 10.0f, 5.0f, WaveAlertType::BigWave);
    Start({Wave(20.0f, {same, same}), Wave(20.0f, {same})});

    StepWave(0.5f);
    EXPECT_EQ(Spawned(), 2) << "two equal streams of one wave both spawn";
    StepWave(0.5f);
    EXPECT_EQ(Spawned(), 2);

    // Cleared so that the alert checked below can come only from the second wave's stream making
    // its first spawn.
    _waves.WaveAlert = WaveAlertType::None;
    _waves.CurrentWaveIndex = 1;
    _waves.WaveTime = 0.0f;
    // Only 1 s has passed since the first wave's spawns. A cooldown of 5 s shared between equal
    // streams would still block this one.
    StepWave(0.5f);
    EXPECT_EQ(Spawned(), 3) << "the next wave's equal stream has a timetable of its own";
    EXPECT_EQ(_waves.WaveAlert, WaveAlertType::BigWave);
    EXPECT_EQ(_spawn.SpawnedInWave(0), 2);
    EXPECT_EQ(_spawn.SpawnedInWave(1), 1);
    EXPECT_EQ(_spawn.SpawnedInWave(2), 0) << "a wave the level does not have";
}

TEST_F(EnemySpawnSystemTest, AStreamThatHasSpawnedWaitsWhileTimeIsStopped) {
    Start({Wave(20.0f, {Stream(0.0f, 10.0f, 0.5f)})});
    StepWave(0.1f);
    ASSERT_EQ(Spawned(), 1);

    // The time scale is static engine state and stays at 0 until it is set again, so the test has
    // to restore it before it can see the cooldown run out.
    engine::Time::SetTimeScale(0.0f);
    StepFrames(120);
    EXPECT_EQ(Spawned(), 1);

    engine::Time::SetTimeScale(1.0f);
    // One second is more than the cooldown of 0.5 s, so the stream takes up its timetable again
    // with a single enemy; the 120 stopped frames are not made up for.
    StepWave(1.0f);
    EXPECT_EQ(Spawned(), 2);
}

// Each row gives the level, its number and a point in it, with the amplifier expected there. At a
// level's start the value rises by 0.1326 per level number: 0.5304, 0.663, and 1.0608 at level 5.
// Progress is a share of the summed wave durations, so 30 of 60 s is one half. From the second
// wave on only the waves before the current one count: in the third wave of 20 s each, progress is
// 40 / 60 however far that wave has run.
TEST_F(EnemySpawnSystemTest, TheAmplifierGrowsWithTheLevelNumberAndTheProgressThroughTheLevel) {
    Data::LevelConfig twoWaves;
    twoWaves.Waves = {Wave(30.0f, {}), Wave(30.0f, {})};
    Data::LevelConfig threeWaves;
    threeWaves.Waves = {Wave(20.0f, {}), Wave(20.0f, {}), Wave(20.0f, {})};
    Data::LevelConfig instant;
    instant.Waves = {Wave(0.0f, {}), Wave(0.0f, {})};
    Data::LevelConfig oneInstantWave;
    oneInstantWave.Waves = {Wave(0.0f, {})};
    struct Case {
        const char* name;
        const Data::LevelConfig* level;
        int levelNumber;
        int waveIndex;
        float waveTime;
        float amplifier;
    };
    const Case cases[] = {
        {"level 1 at its start", &twoWaves, 1, 0, 0.0f, 0.5304f},
        {"level 2 at its start", &twoWaves, 2, 0, 0.0f, 0.663f},
        {"level 5 at its start", &twoWaves, 5, 0, 0.0f, 1.0608f},
        {"level 1 halfway, at the end of its first wave", &twoWaves, 1, 0, 30.0f, 1.2409f},
        {"level 1 halfway, at the start of its second wave", &twoWaves, 1, 1, 0.0f, 1.2409f},
        {"the second wave's own elapsed time does not count", &twoWaves, 1, 1, 25.0f, 1.2409f},
        {"two thirds through, in the third wave", &threeWaves, 1, 2, 10.0f, 1.6475f},
        {"waves lasting 0 s in all", &instant, 3, 1, 0.0f, 1.0f},
        {"a single wave of 0 s", &oneInstantWave, 1, 0, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const float amplifier =
            EnemySpawnSystem::CalculateAmplifierKoef(*c.level, c.levelNumber, c.waveIndex, c.waveTime);
        // Waves that last 0 s in all leave no duration to divide by; the expected answer there is
        // the neutral factor 1, at level 3 as well as at level 1.
        ASSERT_TRUE(std::isfinite(amplifier));
        EXPECT_NEAR(amplifier, c.amplifier, 1e-4f);
    }
}

TEST_F(EnemySpawnSystemTest, EachEnemyIsScaledByTheAmplifierOfItsOwnSpawn) {
    Start({Wave(30.0f, {Stream(0.0f, 30.0f, 0.5f)}), Wave(30.0f, {})});

    StepFrame();
    // The end of the first of two 30 s waves is halfway through the level, hence 1.2409 for the
    // second enemy. The window includes its end at 30 s, and the following frame of 1 s outlasts
    // the cooldown of 0.5 s.
    _waves.WaveTime = 30.0f;
    StepFrame(1.0f);

    const std::vector<int> enemies = Enemies();
    ASSERT_EQ(enemies.size(), 2u);
    // Read after the second spawn, so it also shows that a later amplifier leaves enemies already
    // in the world unchanged.
    EXPECT_NEAR(_stats.Get(enemies[0], Data::StatType::Damage) / ENEMY_DAMAGE, 0.5304f, 1e-4f);
    EXPECT_NEAR(_stats.Get(enemies[0], Data::StatType::MaxHealth) / ENEMY_MAX_HEALTH, 0.5304f, 1e-4f);
    EXPECT_NEAR(_stats.Get(enemies[1], Data::StatType::Damage) / ENEMY_DAMAGE, 1.2409f, 1e-4f);
    EXPECT_NEAR(_stats.Get(enemies[1], Data::StatType::MaxHealth) / ENEMY_MAX_HEALTH, 1.2409f, 1e-4f);
}

TEST_F(EnemySpawnSystemTest, EnemiesAppearOutsideTheScreenAroundTheWalkingPlayer) {
    struct Case {
        const char* name;
        int width;
        int height;
    };
    const Case cases[] = {
        {"the window's and the headless default", 540, 960},
        {"a high-density phone", 1080, 1920},
        {"a tablet", 768, 1024},
        {"a small phone", 320, 568},
    };
    // The cooldown of 0.01 s is shorter than the frames of 0.02 s used below, so many spawn points
    // get tested. The wave clock stays at 0, which is inside the window.
    _level.Waves = {Wave(1000.0f, {Stream(0.0f, 1000.0f, 0.01f)})};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Screen::SetSize(c.width, c.height);
        // The frame is measured when the pipeline starts, so each size gets a pipeline of its own.
        ecs::Systems systems{_world};
        EnemySpawnSystem spawn{_enemyPresets, _weaponPresets, _runtimeModel, _levelRuntime, _waves, _stats};
        systems.Add(spawn).Init();
        const std::vector<int> earlier = Enemies();
        // Enemies from the sizes before stay in the world. They start out as seen, because they
        // were placed for another screen and another position of the player.
        std::set<int> seen(earlier.begin(), earlier.end());

        const glm::vec3 walk{0.05f, 0.0f, 0.03f};
        for (int frame = 0; frame < 150; ++frame) {
            // Player and camera move before the systems run, so a spawn point is judged against
            // the same view the spawner had in that frame.
            TransformOf(_player).SetPosition(PositionOf(_player) + walk);
            _camera->GetTransform().SetPosition(PositionOf(_player) + CAMERA_OFFSET);
            engine::Time::Advance(0.02f);
            systems.Run();
            for (const int enemy : Enemies()) {
                // The insertion succeeds only the first time an enemy is met, so each one is
                // checked on the frame it appears.
                if (seen.insert(enemy).second) {
                    EXPECT_TRUE(OutsideTheScreen(*_camera, PositionOf(enemy), TALLEST_ENEMY))
                        << "an enemy appeared on screen at frame " << frame;
                }
            }
        }
        // Confirms that the loop met every enemy the runtime model counts, so none escaped the
        // check.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(Spawned()));
        systems.Destroy();
        // Puts both back at the start, since the next size's spawner is initialized with the
        // camera where it stands then.
        TransformOf(_player).SetPosition(glm::vec3(0.0f));
        _camera->GetTransform().SetPosition(CAMERA_OFFSET);
    }
}

TEST_F(EnemySpawnSystemTest,
       WithoutAWalkablePointTheSpawnIsSkippedTheTimetableGoesOnAndEachStreamSaysSoOnce) {
    engine::LogCapture log;
    Start({Wave(60.0f, {Stream(0.0f, 30.0f, 2.0f, WaveAlertType::BigWave), Stream(0.0f, 30.0f, 2.0f)})});
    // Removed only after the systems are initialized; without a mesh the spawner finds no walkable
    // point for an attempt.
    engine::NavMesh::Clear();

    _waves.WaveAlert = WaveAlertType::EliteEnemy;
    StepWave(0.5f);
    // The big wave's stream writes its alert first and the None stream overwrites it, so None
    // instead of the preset EliteEnemy shows that the attempt was made.
    EXPECT_EQ(_waves.WaveAlert, WaveAlertType::None) << "the first attempt still raises the alerts";
    while (_waves.WaveTime < 9.0f) {
        StepWave(0.5f);
    }
    EXPECT_EQ(Spawned(), 0);
    int reports = 0;
    for (const engine::Log::Line& line : log.Lines()) {
        reports += line.level == engine::Log::Level::Error &&
                   line.text.find("No walkable point") != std::string::npos;
    }
    // Each stream has tried four times by now, at 0.5, 3.0, 5.5 and 8.0 s, yet reports once. The
    // messages count waves and streams from 1.
    EXPECT_EQ(reports, 2);
    EXPECT_TRUE(log.ContainsError("wave 1, stream 1 (Grunt)"));
    EXPECT_TRUE(log.ContainsError("wave 1, stream 2 (Grunt)"));

    // The last attempts came at 8 s, so the next are due after 10 s, not at the first frame with a mesh.
    engine::NavMesh::Build(OpenArena());
    StepWave(0.5f);
    StepWave(0.5f);
    // The clock stands at 10.0 s, exactly 2 s after the last attempt, which is not yet more than
    // the cooldown. The next step reaches 10.5 s and both streams spawn.
    EXPECT_EQ(Spawned(), 0);
    StepWave(0.5f);
    EXPECT_EQ(Spawned(), 2);
}

using Tests::Support::LevelFixture;

const Data::UnitPreset& PresetOf(const LevelFixture& level, int enemy) {
    const std::string& id = level.World().GetPool<ECS::Components::UnitComponent>().Get(enemy).Id;
    const Data::UnitPreset* preset = level.Content().EnemyPresets.GetPreset(id);
    if (preset == nullptr) {
        // The function returns a reference and so has nothing to give back for an unknown id; the
        // exception ends the test as failed instead.
        throw std::logic_error("no preset " + id);
    }
    return *preset;
}

float PresetStat(const Data::UnitPreset& preset, Data::StatType type) {
    float value = 0.0f;
    for (const Data::Stat& stat : preset.Stats) {
        if (stat.Type == type) {
            // Does not stop at the first match, so the last entry of a type wins. A type the
            // preset lacks gives 0, which a caller must not divide by.
            value = stat.Value;
        }
    }
    return value;
}

std::vector<int> LevelEnemies(const LevelFixture& level) {
    std::vector<int> enemies;
    for (const int enemy : level.World().Filter<EnemyComponent>().End()) {
        enemies.push_back(enemy);
    }
    return enemies;
}

TEST(EnemySpawnLevel, AnEnemyOfTheFirstLevelsStartHasItsScaledStatsAtFullHealth) {
    LevelFixture level;
    // The next checks need a stream that starts at 0 s: only then does a single frame bring an
    // enemy.
    ASSERT_EQ(level.Level().Waves.at(0).EnemyWaves.at(0).StartSpawnTime, 0.0f);

    level.StepFrames(1);

    const std::vector<int> enemies = LevelEnemies(level);
    ASSERT_EQ(enemies.size(), 1u);
    const int enemy = enemies[0];
    const Data::UnitPreset& preset = PresetOf(level, enemy);
    const Services::Core::StatsService& stats = level.Stats();
    // A wave clock a frame old moves the amplifier by less than a thousandth.
    EXPECT_NEAR(stats.Get(enemy, Data::StatType::Damage) / PresetStat(preset, Data::StatType::Damage),
                0.5304f, 1e-3f);
    const float maxHealth = stats.Get(enemy, Data::StatType::MaxHealth);
    EXPECT_NEAR(maxHealth / PresetStat(preset, Data::StatType::MaxHealth), 0.5304f, 1e-3f);
    // Health has to be filled from the scaled maximum. Taken from the preset's value, it would lie
    // above the maximum here, because the factor is below 1.
    EXPECT_FLOAT_EQ(level.World().GetPool<ECS::Components::HealthComponent>().Get(enemy).Health, maxHealth);
    // The amplifier applies to damage and health only; movement speed keeps the preset's value.
    EXPECT_FLOAT_EQ(stats.Get(enemy, Data::StatType::MovementSpeed),
                    PresetStat(preset, Data::StatType::MovementSpeed));
}

TEST(EnemySpawnLevel, EnemiesOfTheFirstLevelAppearOutsideTheHeadlessScreen) {
    LevelFixture level;
    auto& waves = level.LevelScope().Resolve<Models::WavesRuntimeModel>();
    // At the start of the first wave's burst, so many enemies come in a few seconds.
    const auto& streams = level.Level().Waves.at(0).EnemyWaves;
    const auto burst = std::find_if(streams.begin(), streams.end(), [](const Data::EnemyWave& stream) {
        return stream.WaveType == Data::WaveAlertType::BigWave;
    });
    ASSERT_NE(burst, streams.end()) << "the first wave of level 1 has a big wave";
    // Jumps the wave clock forward so that the burst's window is open from the first frame.
    waves.WaveTime = burst->StartSpawnTime;
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    std::set<int> seen;
    // The player walks for the first 60 frames and stands for the other 180, so spawn points are
    // tested with the camera following and at rest.
    level.SetJoystick({-0.6f, 0.8f});
    for (int frame = 0; frame < 240; ++frame) {
        if (frame == 60) {
            level.SetJoystick({0.0f, 0.0f});
        }
        level.StepFrames(1);
        for (const int enemy : LevelEnemies(level)) {
            if (seen.insert(enemy).second) {
                const glm::vec3 position = level.World()
                                               .GetPool<ECS::Components::UnitComponent>()
                                               .Get(enemy)
                                               .Transform->GetPosition();
                EXPECT_TRUE(OutsideTheScreen(*camera, position, TALLEST_ENEMY))
                    << "an enemy appeared on screen at frame " << frame;
            }
        }
    }
    // Without a minimum number of enemies the loop would also pass if none had appeared.
    EXPECT_GE(seen.size(), 5u);
}

} // namespace
