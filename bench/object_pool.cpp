#include <benchmark/benchmark.h>

#include "engine/core/CountingAllocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectContainer.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"

namespace {

struct Effect : engine::Component {};

// One effect taken from a pool of the argument's size, all of whose other copies are free, and given
// back: the shape of a death effect played while the pool is mostly idle.
void BM_ObjectPoolSpawnDespawn(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    engine::SceneManager::Reset();
    engine::SceneManager::RegisterBuilder("Bench", [](engine::Scene&) {});
    engine::Scene& scene = engine::SceneManager::LoadScene("Bench");
    engine::Prefab prefab("Effect");
    const Effect& effect = prefab.Root().AddComponent<Effect>();
    engine::GameObject& container = scene.CreateObject("Effects");
    {
        engine::ObjectPool<Effect> pool(effect, size, container.GetTransform());
        long long allocations = 0;
        for (auto _ : state) {
            engine::AllocationCount count;
            Effect& item = pool.Spawn();
            pool.Despawn(item);
            allocations += count.Count();
        }
        state.counters["allocs_per_spawn"] =
            benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    }
    engine::SceneManager::Reset();
}
BENCHMARK(BM_ObjectPoolSpawnDespawn)->Arg(20)->Arg(300)->Arg(2000);

} // namespace
