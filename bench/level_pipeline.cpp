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

#include "container/Scope.h"
#include "core/stats/StatsService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitComponents.h"
#include "data/LevelConfig.h"
#include "ecs/World.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"

// Every heap allocation of the process is counted while g_countAllocations is set, so the benchmark can
// show what one frame of the pipeline allocates.
namespace {

bool g_countAllocations = false;
long long g_allocations = 0;

void* Allocate(std::size_t size) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    if (g_countAllocations) {
        ++g_allocations;
    }
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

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
constexpr float BODY_RADIUS = 0.5f;
constexpr float BODY_SPEED = 2.5f;

std::filesystem::path AssetsDir() {
    if (const char* assets = std::getenv("GAME_ASSETS"); assets != nullptr && *assets != '\0') {
        return assets;
    }
    return (std::filesystem::path(__FILE__).parent_path() / ".." / "assets").lexically_normal();
}

glm::vec3 RandomPointOnRing(std::mt19937& generator, const glm::vec3& centre) {
    std::uniform_real_distribution<float> angle(0.0f, 2.0f * glm::pi<float>());
    std::uniform_real_distribution<float> radius(SPAWN_RING_INNER, SPAWN_RING_OUTER);
    const float a = angle(generator);
    const float r = radius(generator);
    return centre + glm::vec3(r * std::cos(a), 0.0f, r * std::sin(a));
}

// The first level started as the game starts it, with `followers` enemies chasing the player. The
// enemies have no physics bodies: only the systems are measured.
class PipelineLevel {
public:
    explicit PipelineLevel(int followers)
        : _folder(std::filesystem::temp_directory_path() / ("level-pipeline-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_folder);
        Scenes::GameSessionSettings settings;
        settings.AssetsDir = AssetsDir();
        settings.Seed = SEED;
        settings.Engine.Display = engine::DisplayMode::Headless;
        settings.Engine.DataDir = _folder;
        settings.Engine.SilentAudio = true;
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

    // What the rest of a frame does before the pipeline runs: the clock and the joystick.
    void PrepareFrame() {
        engine::Time::Advance(FRAME);
        _heading += PLAYER_TURN_PER_FRAME;
        _input->InputDirection = glm::vec2(std::cos(_heading), std::sin(_heading));
    }

    void Tick() { _runtime->Tick(); }

    void WarmUp() {
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            PrepareFrame();
            Tick();
        }
    }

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
        const ecs::PackedEntity player = _model->PlayerEntity();
        int playerEntity = -1;
        if (!player.Unpack(world, playerEntity)) {
            throw std::logic_error("the level started without its player");
        }
        const glm::vec3 centre = world.GetPool<UnitComponent>().Get(playerEntity).Transform->GetPosition();
        std::mt19937 generator(SEED);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = engine::SceneManager::GetActiveScene()->CreateObject("Enemy");
            object.GetTransform().SetPosition(RandomPointOnRing(generator, centre));
            engine::Transform& transform = object.GetTransform();
            const int enemy = world.NewEntity();
            world.GetPool<EnemyComponent>().Add(enemy);
            world.GetPool<MovableComponent>().Add(enemy).SetTransform(&transform);
            world.GetPool<RotationComponent>().Add(enemy).Transform = &transform;
            UnitComponent& unit = world.GetPool<UnitComponent>().Add(enemy);
            unit.Id = preset->Id;
            unit.Transform = &transform;
            world.GetPool<FollowUnitComponent>().Add(enemy).Target = player;
            _stats->CreateStats(enemy, preset->Stats);
            world.GetPool<HealthComponent>().Add(enemy).Health =
                _stats->Get(enemy, Data::StatType::MaxHealth);
            _model->AddEnemy(world.PackEntity(enemy), &object);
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

// Times EcsRuntimeService::Tick alone: the rest of the frame (physics, behaviours, rendering) is outside.
void BM_LevelPipeline(benchmark::State& state) {
    const auto followers = static_cast<int>(state.range(0));
    PipelineLevel level(followers);
    level.WarmUp();
    long long allocations = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        level.PrepareFrame();
        g_allocations = 0;
        g_countAllocations = true;
        const auto start = std::chrono::steady_clock::now();
        level.Tick();
        const auto end = std::chrono::steady_clock::now();
        g_countAllocations = false;
        allocations += g_allocations;
        const double frame = std::chrono::duration<double>(end - start).count();
        seconds += frame;
        state.SetIterationTime(frame);
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_follower"] = seconds * 1e9 / (frames * followers);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_LevelPipeline)->Arg(100)->Arg(1000)->Arg(5000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The physics the pipeline benchmark leaves out: the same number of enemies as dynamic bodies walking at
// the player, one Physics::Step per frame.
class BodyCrowd {
public:
    explicit BodyCrowd(int bodies) {
        engine::SceneManager::Reset();
        engine::Physics::Reset();
        engine::SceneManager::RegisterBuilder("PhysicsCrowd", [](engine::Scene&) {});
        engine::Scene& scene = engine::SceneManager::LoadScene("PhysicsCrowd");
        std::mt19937 generator(SEED);
        for (int i = 0; i < bodies; ++i) {
            engine::GameObject& body = scene.CreateObject("Enemy");
            body.GetTransform().SetPosition(RandomPointOnRing(generator, glm::vec3(0.0f)));
            body.AddComponent<engine::SphereCollider>(BODY_RADIUS);
            _bodies.push_back(&body.AddComponent<engine::Rigidbody>());
        }
    }
    ~BodyCrowd() {
        engine::SceneManager::Reset();
        engine::Physics::Reset();
    }
    BodyCrowd(const BodyCrowd&) = delete;
    BodyCrowd& operator=(const BodyCrowd&) = delete;

    // What pursuit and movement do to every enemy each frame.
    void Walk() {
        for (engine::Rigidbody* body : _bodies) {
            body->SetVelocity(glm::vec3(0.0f));
            engine::Transform& transform = body->GetTransform();
            transform.SetPosition(
                engine::MoveTowards(transform.GetPosition(), glm::vec3(0.0f), BODY_SPEED * FRAME));
        }
    }

    void WarmUp() {
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            Walk();
            engine::Physics::Step(FRAME);
        }
    }

private:
    std::vector<engine::Rigidbody*> _bodies;
};

void BM_PhysicsStepCrowd(benchmark::State& state) {
    const auto bodies = static_cast<int>(state.range(0));
    BodyCrowd crowd(bodies);
    crowd.WarmUp();
    double seconds = 0.0;
    for (auto _ : state) {
        crowd.Walk();
        const auto start = std::chrono::steady_clock::now();
        engine::Physics::Step(FRAME);
        const auto end = std::chrono::steady_clock::now();
        const double frame = std::chrono::duration<double>(end - start).count();
        seconds += frame;
        state.SetIterationTime(frame);
    }
    state.counters["ns_per_body"] = seconds * 1e9 / (static_cast<double>(state.iterations()) * bodies);
}
BENCHMARK(BM_PhysicsStepCrowd)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
