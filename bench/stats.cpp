#include <array>
#include <benchmark/benchmark.h>

#include "core/stats/StatsService.h"
#include "data/Stat.h"
#include "data/StatModifier.h"
#include "data/StatType.h"
#include "ecs/World.h"
#include "engine/core/CountingAllocator.h"

namespace {

constexpr int STAT_COUNT = 17;
// Enemies already on the field: their records fill the pools' first pages, as in a running level.
constexpr int LIVING_ENEMIES = 300;

std::array<Data::Stat, STAT_COUNT> EnemyStats() {
    std::array<Data::Stat, STAT_COUNT> stats{};
    for (int i = 0; i < STAT_COUNT; ++i) {
        stats[static_cast<size_t>(i)] = {static_cast<Data::StatType>(i), 1.0f + static_cast<float>(i)};
    }
    return stats;
}

// A world with its stat pools and LIVING_ENEMIES enemies, one slot freed for the next spawn.
class StatsWorld {
public:
    StatsWorld() {
        _stats.InitWithWorld(_world);
        for (int i = 0; i < LIVING_ENEMIES; ++i) {
            _stats.CreateStats(_world.NewEntity(), _enemyStats);
        }
        _world.DelEntity(Spawn(1));
    }

    // An enemy created into a frame that adds `modifiersPerStat` modifiers to each of its stats.
    int Spawn(int modifiersPerStat) {
        const int enemy = _world.NewEntity();
        _stats.CreateStats(enemy, _enemyStats);
        for (const Data::Stat& stat : _enemyStats) {
            for (int i = 0; i < modifiersPerStat; ++i) {
                _stats.ModifyStat(enemy, stat.Type, {Data::ModifyType::Multiply, 2.0f});
            }
        }
        return enemy;
    }

    ecs::World& World() { return _world; }

private:
    ecs::World _world;
    Services::Core::StatsService _stats;
    std::array<Data::Stat, STAT_COUNT> _enemyStats = EnemyStats();
};

// One enemy dies and another is spawned into a frame of modifiers, with the argument's number of
// modifiers on every one of its 17 stats (rage and an enemy aura add one each to two of them).
void BM_SpawnEnemyStats(benchmark::State& state) {
    const int modifiersPerStat = static_cast<int>(state.range(0));
    StatsWorld level;
    long long allocations = 0;
    for (auto _ : state) {
        engine::AllocationCount count;
        const int enemy = level.Spawn(modifiersPerStat);
        level.World().DelEntity(enemy);
        allocations += count.Count();
    }
    state.counters["allocs_per_enemy"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SpawnEnemyStats)->Arg(0)->Arg(1)->Arg(4)->Arg(5);

} // namespace
