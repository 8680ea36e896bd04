#include "engine/physics/Physics.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"

namespace {

using engine::GameObject;
using engine::Physics;
using engine::SceneManager;

constexpr float FRAME = 1.0f / 60.0f;
constexpr float ENEMY_SPEED = 5.0f;
constexpr float GRID_SPACING = 1.2f;
// Frames before timing or measuring: long enough for 2,000 to pack around the squad unit.
constexpr int SETTLE_FRAMES = 600;
constexpr float ENEMY_RADIUS = 0.5f;
// Quality is sampled on this many frames after the timed ones, one every SAMPLE_GAP frames.
constexpr int QUALITY_SAMPLES = 6;
constexpr int SAMPLE_GAP = 10;
// Enemies this close to the squad unit form the packed core whose speed measures jitter.
constexpr float CORE_DISTANCE = 6.0f;
constexpr float DEEP_SHARE = 0.1f;
constexpr unsigned SHUFFLE_SEED = 5;
constexpr size_t QUERY_COUNT = 256;
// The attack systems' buffer size.
constexpr size_t BUFFER_SIZE = 150;

struct Obstacle {
    glm::vec2 Center;
    glm::vec3 Size;
};
// Boxes of the first arena's sizes standing in the crowd around the squad unit.
constexpr std::array<Obstacle, 4> OBSTACLES = {{
    {{5.0f, 0.0f}, {4.0f, 2.0f, 3.0f}},
    {{-6.0f, 3.0f}, {3.0f, 1.5f, 6.0f}},
    {{0.0f, -7.0f}, {8.0f, 1.0f, 2.0f}},
    {{2.0f, 8.0f}, {3.0f, 3.0f, 3.0f}},
}};

// Enemies (dynamic capsules) on a square grid around a kinematic squad unit, walking at it.
class Crowd {
public:
    explicit Crowd(int enemyCount, bool withObstacles = false) : _withObstacles(withObstacles) {
        SceneManager::Reset();
        Physics::Reset();
        SceneManager::RegisterBuilder("bench",
                                      [this, enemyCount](engine::Scene& scene) { Build(scene, enemyCount); });
        SceneManager::LoadScene("bench");
    }
    Crowd(const Crowd&) = delete;
    Crowd& operator=(const Crowd&) = delete;
    ~Crowd() {
        SceneManager::Reset();
        Physics::Reset();
    }

    // What the game's follow and move systems do to every enemy each frame.
    void WalkTowardSquad() {
        for (GameObject* enemy : _enemies) {
            enemy->GetComponent<engine::Rigidbody>()->SetVelocity(glm::vec3(0.0f));
            engine::Transform& transform = enemy->GetTransform();
            transform.SetPosition(
                engine::MoveTowards(transform.GetPosition(), glm::vec3(0.0f), ENEMY_SPEED * FRAME));
        }
    }

    void Settle() {
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
            WalkTowardSquad();
            Physics::Step(FRAME);
        }
    }

    float Extent() const { return _extent; }

    // Penetration of touching enemy pairs as a fraction of the radius, over a few sampled frames, and
    // the mean speed of the packed core (a settled crowd pressing on a unit should barely move).
    void ReportQuality(benchmark::State& state) {
        float worst = 0.0f;
        double sum = 0.0;
        long touching = 0;
        long deep = 0;
        float insideBox = 0.0f;
        double coreSpeed = 0.0;
        long coreCount = 0;
        std::vector<glm::vec2> before(_enemies.size());
        for (int sample = 0; sample < QUALITY_SAMPLES; ++sample) {
            for (int frame = 0; frame < SAMPLE_GAP; ++frame) {
                for (size_t i = 0; i < _enemies.size(); ++i) {
                    before[i] = Planar(*_enemies[i]);
                }
                WalkTowardSquad();
                Physics::Step(FRAME);
                for (size_t i = 0; i < _enemies.size(); ++i) {
                    const glm::vec2 a = Planar(*_enemies[i]);
                    if (glm::length(a) < CORE_DISTANCE) {
                        coreSpeed += static_cast<double>(glm::distance(a, before[i]) / FRAME);
                        ++coreCount;
                    }
                }
            }
            for (size_t i = 0; i < _enemies.size(); ++i) {
                const glm::vec2 a = Planar(*_enemies[i]);
                insideBox = std::max(insideBox, DepthInObstacles(a));
                for (size_t j = i + 1; j < _enemies.size(); ++j) {
                    const float depth =
                        (2.0f * ENEMY_RADIUS - glm::distance(a, Planar(*_enemies[j]))) / ENEMY_RADIUS;
                    if (depth > 0.0f) {
                        worst = std::max(worst, depth);
                        sum += static_cast<double>(depth);
                        ++touching;
                        deep += depth > DEEP_SHARE ? 1 : 0;
                    }
                }
            }
        }
        state.counters["worst_depth"] = static_cast<double>(worst);
        state.counters["mean_depth"] = touching > 0 ? sum / static_cast<double>(touching) : 0.0;
        state.counters["deep_pct"] = touching > 0 ? 100.0 * static_cast<double>(deep) / static_cast<double>(touching) : 0.0;
        if (_withObstacles) {
            state.counters["box_depth"] = static_cast<double>(insideBox);
        }
        state.counters["core_speed"] = coreCount > 0 ? coreSpeed / static_cast<double>(coreCount) : 0.0;
    }

private:
    // How far an enemy at `point` reaches into the deepest obstacle, as a fraction of its radius.
    float DepthInObstacles(const glm::vec2& point) const {
        float deepest = 0.0f;
        for (const Obstacle& obstacle : _withObstacles ? std::span(OBSTACLES) : std::span<const Obstacle>()) {
            const glm::vec2 half(obstacle.Size.x * 0.5f, obstacle.Size.z * 0.5f);
            const glm::vec2 local = point - obstacle.Center;
            const glm::vec2 outside = glm::max(glm::abs(local) - half, glm::vec2(0.0f));
            const float inside = std::min(half.x - std::abs(local.x), half.y - std::abs(local.y));
            const float depth = glm::length(outside) > 0.0f ? ENEMY_RADIUS - glm::length(outside) : ENEMY_RADIUS + inside;
            deepest = std::max(deepest, depth / ENEMY_RADIUS);
        }
        return deepest;
    }

    static glm::vec2 Planar(const GameObject& object) {
        const glm::vec3 position = object.GetTransform().GetPosition();
        return {position.x, position.z};
    }

    void Build(engine::Scene& scene, int enemyCount) {
        GameObject& squad = scene.CreateObject("squad");
        squad.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        squad.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        for (const Obstacle& obstacle : _withObstacles ? std::span(OBSTACLES) : std::span<const Obstacle>()) {
            GameObject& box = scene.CreateObject("obstacle");
            box.GetTransform().SetPosition({obstacle.Center.x, 0.0f, obstacle.Center.y});
            box.AddComponent<engine::BoxCollider>(obstacle.Size, glm::vec3(0.0f, obstacle.Size.y * 0.5f, 0.0f));
        }
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemyCount) + 1.0f)));
        std::vector<glm::vec3> positions;
        for (int row = 0; static_cast<int>(positions.size()) < enemyCount; ++row) {
            for (int column = 0; column < side && static_cast<int>(positions.size()) < enemyCount; ++column) {
                const glm::vec3 position(GRID_SPACING * static_cast<float>(column - side / 2), 0.0f,
                                         GRID_SPACING * static_cast<float>(row - side / 2));
                if (glm::length(position) >= 1.0f) {
                    positions.push_back(position);
                }
            }
        }
        // The game spawns enemies in no order of place; neither do these.
        std::shuffle(positions.begin(), positions.end(), std::mt19937(SHUFFLE_SEED));
        for (const glm::vec3& position : positions) {
            GameObject& enemy = scene.CreateObject("enemy");
            enemy.GetTransform().SetPosition(position);
            enemy.AddComponent<engine::CapsuleCollider>(ENEMY_RADIUS, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
            enemy.AddComponent<engine::Rigidbody>();
            _enemies.push_back(&enemy);
        }
        _extent = GRID_SPACING * static_cast<float>(side) * 0.5f;
    }

    bool _withObstacles;
    std::vector<GameObject*> _enemies;
    float _extent = 0.0f;
};

// Times one step of a settled crowd walking at the squad unit, then measures the overlap quality on a
// fresh crowd after a fixed number of frames, so the quality figures do not depend on how many
// iterations the timing took.
void StepAndMeasure(benchmark::State& state, bool withObstacles) {
    const auto enemies = static_cast<int>(state.range(0));
    {
        Crowd crowd(enemies, withObstacles);
        crowd.Settle();
        for (auto _ : state) {
            state.PauseTiming();
            crowd.WalkTowardSquad();
            state.ResumeTiming();
            Physics::Step(FRAME);
        }
    }
    Crowd crowd(enemies, withObstacles);
    crowd.Settle();
    crowd.ReportQuality(state);
}

void BM_PhysicsStep(benchmark::State& state) {
    StepAndMeasure(state, false);
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);

// The same crowd pressing around four arena boxes; `box_depth` is the deepest reach into one.
void BM_PhysicsStepObstacles(benchmark::State& state) {
    StepAndMeasure(state, true);
}
BENCHMARK(BM_PhysicsStepObstacles)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);

// Contact spheres of projectiles (0.5), explosions (1.5) and auras (3) among 2,000 settled enemies.
void BM_OverlapSphere(benchmark::State& state) {
    Crowd crowd(2000);
    crowd.Settle();
    const float radius = static_cast<float>(state.range(0)) / 10.0f;
    std::mt19937 generator(11);
    std::uniform_real_distribution<float> coordinate(-crowd.Extent(), crowd.Extent());
    std::vector<glm::vec3> centers(QUERY_COUNT);
    for (glm::vec3& center : centers) {
        center = {coordinate(generator), 1.0f, coordinate(generator)};
    }
    std::array<engine::Collider*, BUFFER_SIZE> buffer{};
    size_t next = 0;
    long found = 0;
    for (auto _ : state) {
        found += Physics::OverlapSphere(centers[next], radius, buffer);
        next = (next + 1) % QUERY_COUNT;
    }
    benchmark::DoNotOptimize(found);
    state.counters["hits"] =
        benchmark::Counter(static_cast<double>(found) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_OverlapSphere)->Arg(5)->Arg(15)->Arg(30)->Unit(benchmark::kMicrosecond);

} // namespace
