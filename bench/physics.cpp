#include "engine/physics/Physics.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cmath>
#include <random>
#include <vector>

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
constexpr int SETTLE_FRAMES = 180;
constexpr size_t QUERY_COUNT = 256;
// The attack systems' buffer size.
constexpr size_t BUFFER_SIZE = 150;

// Enemies (dynamic capsules) on a square grid around a kinematic squad unit, walking at it.
class Crowd {
public:
    explicit Crowd(int enemyCount) {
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

private:
    void Build(engine::Scene& scene, int enemyCount) {
        GameObject& squad = scene.CreateObject("squad");
        squad.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
        squad.AddComponent<engine::Rigidbody>().SetIsKinematic(true);
        const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(enemyCount) + 1.0f)));
        for (int row = 0; static_cast<int>(_enemies.size()) < enemyCount; ++row) {
            for (int column = 0; column < side && static_cast<int>(_enemies.size()) < enemyCount; ++column) {
                const glm::vec3 position(GRID_SPACING * static_cast<float>(column - side / 2), 0.0f,
                                         GRID_SPACING * static_cast<float>(row - side / 2));
                if (glm::length(position) < 1.0f) {
                    continue;
                }
                GameObject& enemy = scene.CreateObject("enemy");
                enemy.GetTransform().SetPosition(position);
                enemy.AddComponent<engine::CapsuleCollider>(0.5f, 2.0f, glm::vec3(0.0f, 1.0f, 0.0f));
                enemy.AddComponent<engine::Rigidbody>();
                _enemies.push_back(&enemy);
            }
        }
        _extent = GRID_SPACING * static_cast<float>(side) * 0.5f;
    }

    std::vector<GameObject*> _enemies;
    float _extent = 0.0f;
};

void BM_PhysicsStep(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    crowd.Settle();
    for (auto _ : state) {
        state.PauseTiming();
        crowd.WalkTowardSquad();
        state.ResumeTiming();
        Physics::Step(FRAME);
    }
}
BENCHMARK(BM_PhysicsStep)->Arg(300)->Arg(2000)->Unit(benchmark::kMillisecond);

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
