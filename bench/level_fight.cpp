#include <benchmark/benchmark.h>
#include <string>

#include "FightLevel.h"

namespace {

using bench::FightLevel;
using bench::GROUP_COUNT;
using bench::GROUP_NAMES;

struct FrameKind {
    std::array<double, GROUP_COUNT> Seconds{};
    std::array<long long, GROUP_COUNT> Allocations{};
    long long Frames = 0;
};

void Report(benchmark::State& state, const FrameKind& kind, const std::string& suffix) {
    if (kind.Frames == 0) {
        return;
    }
    const auto frames = static_cast<double>(kind.Frames);
    double total = 0.0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        total += kind.Seconds[static_cast<size_t>(group)];
    }
    state.counters["frames" + suffix] = frames;
    state.counters["frame_us" + suffix] = total * 1e6 / frames;
    long long allocations = 0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        const auto index = static_cast<size_t>(group);
        state.counters[std::string(GROUP_NAMES[index]) + "_us" + suffix] = kind.Seconds[index] * 1e6 / frames;
        if (kind.Allocations[index] > 0) {
            state.counters[std::string(GROUP_NAMES[index]) + "_allocs" + suffix] =
                static_cast<double>(kind.Allocations[index]) / frames;
        }
        allocations += kind.Allocations[index];
    }
    state.counters["allocs" + suffix] = static_cast<double>(allocations) / frames;
}

// Frames that made no entity (no shot, no spawn) are the steady state; the rest are counted apart.
void BM_LevelFight(benchmark::State& state) {
    const auto enemies = static_cast<int>(state.range(0));
    const auto companions = static_cast<int>(state.range(1));
    const auto orbs = static_cast<int>(state.range(2));
    FightLevel level(enemies, companions, orbs);
    level.WarmUp();
    FrameKind steady;
    FrameKind shooting;
    double entities = 0.0;
    for (auto _ : state) {
        const int before = level.Entities();
        FrameKind frame;
        level.RunFrame(frame.Seconds, frame.Allocations);
        double total = 0.0;
        for (const double seconds : frame.Seconds) {
            total += seconds;
        }
        state.SetIterationTime(total);
        FrameKind& into = level.Entities() > before ? shooting : steady;
        for (size_t group = 0; group < GROUP_COUNT; ++group) {
            into.Seconds[group] += frame.Seconds[group];
            into.Allocations[group] += frame.Allocations[group];
        }
        ++into.Frames;
        entities += level.Entities();
    }
    if (level.EnemiesAlive() != enemies || level.OrbsLying() != orbs) {
        state.SkipWithError("enemies died or spawned, or orbs were picked up, during the fight");
        return;
    }
    // Entities beyond the units, their weapons and the orbs are projectiles, auras and effects in flight.
    const double units = 2.0 * (1 + companions + enemies) + 1 + orbs;
    state.counters["in_flight"] = entities / static_cast<double>(state.iterations()) - units;
    Report(state, steady, "_steady");
    Report(state, shooting, "_shooting");
}
BENCHMARK(BM_LevelFight)
    ->Args({300, 20, 0})
    ->Args({2000, 48, 0})
    ->Args({2000, 48, 500})
    ->Iterations(600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

} // namespace
