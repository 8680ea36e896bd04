#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchAssets.h"
#include "RunningWorld.h"
#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/waves/EnemySpawnSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "ecs/World.h"
#include "engine/core/CountingAllocator.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"

namespace {

using namespace ECS::Components;

constexpr float FRAME = 1.0f / 60.0f;
constexpr uint32_t SEED = 7;
constexpr const char* ENEMY_PRESET = "Grunt";
// Inside the teleport distance (35), so the crowd walks in rather than being moved ahead of the player.
constexpr float SPAWN_RING_INNER = 8.0f;
constexpr float SPAWN_RING_OUTER = 30.0f;
// Long enough for the whole crowd to reach the player: the steady state is a dense crowd around it.
constexpr int WARM_UP_FRAMES = 900;
// Radians per frame: the player walks a wide circle, so the crowd keeps chasing.
constexpr float PLAYER_TURN_PER_FRAME = 0.01f;
// Frames measured while the first wave's burst spawns: about 25 enemies join the crowd.
constexpr int SPAWNING_FRAMES = 600;
constexpr float UNDYING_HEALTH = 1e9f;

glm::vec3 RandomPointOnRing(std::mt19937& generator, const glm::vec3& centre) {
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * glm::pi<float>());
    std::uniform_real_distribution<float> radius(SPAWN_RING_INNER, SPAWN_RING_OUTER);
    const float a = angle(generator);
    const float r = radius(generator);
    return centre + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// The first level started as the game starts it, with `followers` enemies made by the game's recipe
// chasing the player: their templates' capsules and dynamic bodies are in the physics world.
class PipelineLevel {
public:
    explicit PipelineLevel(int followers)
        : _folder(std::filesystem::temp_directory_path() / ("level-pipeline-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_folder);
        Scenes::GameSessionSettings settings = Scenes::HeadlessSessionSettings(bench::AssetsDir(), _folder);
        settings.Seed = SEED;
        _session = std::make_unique<Scenes::GameSession>(settings);
        _content = &_session->Content();
        StartFirstLevel();
        AddFollowers(followers);
    }
    ~PipelineLevel() {
        _session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    PipelineLevel(const PipelineLevel&) = delete;
    PipelineLevel& operator=(const PipelineLevel&) = delete;

    // What the rest of a frame does before the physics and the pipeline run: the clock and the joystick.
    void PrepareFrame() {
        engine::Time::Advance(FRAME);
        _heading += PLAYER_TURN_PER_FRAME;
        _input->InputDirection = glm::vec2(std::cos(_heading), std::sin(_heading));
    }

    // As the engine's frame does before the scopes tick.
    static void StepPhysics() { engine::Physics::Step(engine::Time::DeltaTime()); }

    void Tick() { _runtime->Tick(); }

    void WarmUp() {
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            PrepareFrame();
            StepPhysics();
            Tick();
        }
    }

    // Nothing ticks the wave clock here, so the first wave stays at `waveTime`, in progress.
    void HoldFirstWaveAt(float waveTime) {
        container::Scope* scope = _session->LevelScope();
        if (scope == nullptr) {
            throw std::logic_error("the level is not running");
        }
        auto& waves = scope->Resolve<Models::WavesRuntimeModel>();
        waves.CurrentWaveIndex = 0;
        waves.WaveState = Data::WaveState::InProgress;
        waves.WaveTime = waveTime;
    }

    const Data::LevelWave& FirstWave() const { return _content->Levels.Levels().at(0).Waves.at(0); }
    int EnemiesAlive() const { return _model->EnemiesCountLeft(); }

private:
    void StartFirstLevel() {
        container::Scope& scope = *_session->LevelScope();
        _runtime = &scope.Resolve<Services::Core::EcsRuntimeService>();
        _stats = &scope.Resolve<Services::Core::StatsService>();
        _model = &scope.Resolve<Models::EcsRuntimeModel>();
        _input = &scope.Resolve<Models::PlayerRuntimeDataModel>().InputModel();
    }

    void AddFollowers(int count) {
        ecs::World& world = *_runtime->World();
        const Data::UnitPreset* preset = _content->EnemyPresets.GetPreset(ENEMY_PRESET);
        if (preset == nullptr) {
            throw std::logic_error("the benchmark's enemy preset is missing");
        }
        int playerEntity = -1;
        if (!_model->PlayerEntity().Unpack(world, playerEntity)) {
            throw std::logic_error("the level started without its player");
        }
        // The crowd would kill the player, and the lose popup then stops the game's time.
        _stats->SetBaseStat(playerEntity, Data::StatType::MaxHealth, UNDYING_HEALTH);
        world.GetPool<HealthComponent>().Get(playerEntity).Health = UNDYING_HEALTH;
        const glm::vec3 centre = world.GetPool<UnitComponent>().Get(playerEntity).Transform->GetPosition();
        const float amplifier = ECS::Systems::EnemySpawnSystem::CalculateAmplifierKoef(
            _content->Levels.Levels().at(0), 1, 0, 0.0f);
        std::mt19937 generator(SEED);
        for (int i = 0; i < count; ++i) {
            const int enemy = ECS::Systems::CreateHelper::CreateEnemy(
                                  world, *preset, _content->WeaponPresets, *_stats, *_model,
                                  RandomPointOnRing(generator, centre), false, amplifier)
                                  .first;
            // The squad fires on its own; the crowd must outlive it for the frames to stay comparable.
            _stats->SetBaseStat(enemy, Data::StatType::MaxHealth, UNDYING_HEALTH);
            world.GetPool<HealthComponent>().Get(enemy).Health = UNDYING_HEALTH;
        }
    }

    std::filesystem::path _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    const Scenes::GameContent* _content = nullptr;
    Services::Core::EcsRuntimeService* _runtime = nullptr;
    Services::Core::StatsService* _stats = nullptr;
    Models::EcsRuntimeModel* _model = nullptr;
    Models::PlayerInputModel* _input = nullptr;
    float _heading = 0.0f;
};

// The latest moment of the first wave at which no stream spawns.
float QuietWaveTime(const Data::LevelWave& wave) {
    float end = 0.0f;
    for (const Data::EnemyWave& stream : wave.EnemyWaves) {
        end = std::max(end, stream.StartSpawnTime + stream.SpawnDuration);
    }
    if (end + FRAME >= wave.Duration) {
        throw std::logic_error("the first wave of level 1 spawns until its end");
    }
    return std::nextafter(wave.Duration, 0.0f);
}

// The start of the first wave's big burst.
float BurstWaveTime(const Data::LevelWave& wave) {
    for (const Data::EnemyWave& stream : wave.EnemyWaves) {
        if (stream.WaveType == Data::WaveAlertType::BigWave) {
            return stream.StartSpawnTime;
        }
    }
    throw std::logic_error("the first wave of level 1 has no big wave");
}

struct FrameCost {
    double PhysicsSeconds = 0.0;
    double PipelineSeconds = 0.0;
    long long PhysicsAllocations = 0;
    long long PipelineAllocations = 0;
};

template <class Step> double Measure(Step step, long long& allocations) {
    const engine::AllocationCount counted;
    const auto start = std::chrono::steady_clock::now();
    step();
    const auto end = std::chrono::steady_clock::now();
    allocations += counted.Count();
    return std::chrono::duration<double>(end - start).count();
}

// One frame as the engine runs it: the physics step, then the level pipeline. Returns its total time.
double RunFrame(PipelineLevel& level, FrameCost& cost) {
    level.PrepareFrame();
    const double physics = Measure([] { PipelineLevel::StepPhysics(); }, cost.PhysicsAllocations);
    const double pipeline = Measure([&level] { level.Tick(); }, cost.PipelineAllocations);
    cost.PhysicsSeconds += physics;
    cost.PipelineSeconds += pipeline;
    return physics + pipeline;
}

void ReportPerFrame(benchmark::State& state, const FrameCost& cost, double frames,
                    const std::string& suffix) {
    state.counters["physics_us" + suffix] = cost.PhysicsSeconds * 1e6 / frames;
    state.counters["pipeline_us" + suffix] = cost.PipelineSeconds * 1e6 / frames;
    state.counters["allocs_physics" + suffix] = static_cast<double>(cost.PhysicsAllocations) / frames;
    state.counters["allocs_pipeline" + suffix] = static_cast<double>(cost.PipelineAllocations) / frames;
}

// The steady state: N enemies packed around the walking player while the first wave is in progress
// but past its streams, so the spawner runs every frame without spawning. The time is the whole frame
// (physics + pipeline); the counters split it.
void BM_LevelPipeline(benchmark::State& state) {
    const auto enemies = static_cast<int>(state.range(0));
    PipelineLevel level(enemies);
    level.HoldFirstWaveAt(QuietWaveTime(level.FirstWave()));
    level.WarmUp();
    FrameCost cost;
    bench::RunningWorld running;
    for (auto _ : state) {
        state.SetIterationTime(RunFrame(level, cost));
        running.CheckFrame();
    }
    if (!running.Holds(state)) {
        return;
    }
    if (level.EnemiesAlive() != enemies) {
        state.SkipWithError("enemies spawned or vanished during the steady state");
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    ReportPerFrame(state, cost, frames, "");
    state.counters["ns_per_enemy"] = (cost.PhysicsSeconds + cost.PipelineSeconds) * 1e9 / (frames * enemies);
}
BENCHMARK(BM_LevelPipeline)->Arg(300)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same crowd while the first wave's burst spawns: frames that spawn and frames that do not are
// counted apart.
void BM_LevelPipelineSpawning(benchmark::State& state) {
    const auto enemies = static_cast<int>(state.range(0));
    PipelineLevel level(enemies);
    level.HoldFirstWaveAt(QuietWaveTime(level.FirstWave()));
    level.WarmUp();
    level.HoldFirstWaveAt(BurstWaveTime(level.FirstWave()));
    FrameCost spawning;
    FrameCost quiet;
    long long spawningFrames = 0;
    bench::RunningWorld running;
    for (auto _ : state) {
        const int before = level.EnemiesAlive();
        FrameCost frame;
        state.SetIterationTime(RunFrame(level, frame));
        running.CheckFrame();
        FrameCost& into = level.EnemiesAlive() > before ? spawning : quiet;
        spawningFrames += level.EnemiesAlive() > before ? 1 : 0;
        into.PhysicsSeconds += frame.PhysicsSeconds;
        into.PipelineSeconds += frame.PipelineSeconds;
        into.PhysicsAllocations += frame.PhysicsAllocations;
        into.PipelineAllocations += frame.PipelineAllocations;
    }
    if (!running.Holds(state)) {
        return;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["spawning_frames"] = static_cast<double>(spawningFrames);
    state.counters["spawned"] = level.EnemiesAlive() - enemies;
    if (spawningFrames > 0) {
        ReportPerFrame(state, spawning, static_cast<double>(spawningFrames), "_spawning");
    }
    if (frames > static_cast<double>(spawningFrames)) {
        ReportPerFrame(state, quiet, frames - static_cast<double>(spawningFrames), "_quiet");
    }
}
BENCHMARK(BM_LevelPipelineSpawning)
    ->Arg(300)
    ->Arg(2000)
    ->Iterations(SPAWNING_FRAMES)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
