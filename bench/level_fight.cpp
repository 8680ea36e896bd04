/*
 * Runs a simulated fight frame by frame and splits its time and allocations between groups of
 * systems, with the physics and engine steps as two groups of their own. `TimedFight` sorts the
 * systems into groups once, when it is built, and its `RunFrame` then adds each cost to the slot
 * of that group. The benchmark loop gives every frame a fresh record and folds it into one of two
 * totals, depending on whether the entity count rose. Warm-up has to come before the loop, and the
 * split is reported only if the enemy and orb counts end as they were requested.
 */
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <cxxabi.h>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "BenchAssets.h"
#include "RunningWorld.h"
#include "FightLevel.h"
#include "ecs/IRunSystem.h"
#include "ecs/ISystem.h"
#include "engine/core/CountingAllocator.h"

// The level pipeline under a fight: the player and its companions shooting at a crowd of enemies that
// hits back. Every system is timed on its own and the times are summed per group, so the next
// optimisation is chosen by measurement.
namespace {

constexpr int WARM_UP_FRAMES = 600;

// The values index `GROUP_NAMES` and every per-group array, so the names must keep this order and
// `GROUP_COUNT` must stay last. `GroupOf` never returns PHYSICS or ENGINE; `RunFrame` fills those
// two itself.
enum Group { TARGETING, PROJECTILES, DAMAGE, DEATH, AURAS, OTHER, PHYSICS, ENGINE, GROUP_COUNT };
constexpr std::array<const char*, GROUP_COUNT> GROUP_NAMES = {
    "targeting", "projectiles", "damage", "death", "auras", "other", "physics", "engine"};

std::string TypeName(const ecs::ISystem& system) {
    int status = 0;
    // With a null buffer the demangler allocates the result with malloc, so it is released with
    // `free` after the string has copied it. On failure the pointer is null, `free` ignores it and
    // the raw type name is used.
    char* name = abi::__cxa_demangle(typeid(system).name(), nullptr, nullptr, &status);
    std::string readable = status == 0 && name != nullptr ? name : typeid(system).name();
    std::free(name);
    return readable;
}

bool Contains(std::string_view text, std::initializer_list<std::string_view> parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [text](std::string_view part) { return text.find(part) != std::string_view::npos; });
}

// The first match wins, so the order of the tests is part of the rule.
// `SimpleProjectileAttackSystem` contains "Attack" but lands in PROJECTILES, because that test
// comes first. The name searched includes the namespaces.
Group GroupOf(const ecs::ISystem& system) {
    const std::string name = TypeName(system);
    if (Contains(name, {"Projectile", "Boomerang"})) {
        return PROJECTILES;
    }
    if (Contains(name, {"Death"})) {
        return DEATH;
    }
    if (Contains(name, {"Aura"})) {
        return AURAS;
    }
    // "CollectUnitsToDamage" contains "Damage", so without the exclusion it would stop here and
    // never reach TARGETING below.
    if (Contains(name, {"Damage", "Armor", "Vampirism", "Heal", "Emission", "HitDisplay"}) &&
        !Contains(name, {"CollectUnitsToDamage", "InstantDamage"})) {
        return DAMAGE;
    }
    if (Contains(name, {"CollectUnitsToDamage", "Cooldown", "WeaponDistance", "Attack"})) {
        return TARGETING;
    }
    return OTHER;
}

// Each frame step timed apart, the systems grouped as the report shows them.
class TimedFight {
public:
    TimedFight(int enemies, int companions, int orbs)
        : _level(bench::AssetsDir(), app::FightSize{enemies, companions, orbs}) {
        // `_groups[i]` belongs to the i-th run system, and `RunFrame` relies on that pairing, so
        // the list must keep its length and order afterwards.
        for (ecs::IRunSystem* system : _level.RunSystems()) {
            _groups.push_back(GroupOf(*system));
        }
    }

    // Adds to the arrays without clearing them; for the cost of a single frame the caller passes
    // zeroed ones. The clock moves on first, outside the timed steps.
    void RunFrame(std::array<double, GROUP_COUNT>& seconds, std::array<long long, GROUP_COUNT>& allocations) {
        _level.AdvanceClock();
        seconds[PHYSICS] += Time([] { app::FightLevel::StepPhysics(); }, allocations[PHYSICS]);
        ecs::Systems& systems = _level.Pipeline();
        const auto& run = _level.RunSystems();
        for (size_t i = 0; i < run.size(); ++i) {
            seconds[_groups[i]] += Time([&] { run[i]->Run(systems); }, allocations[_groups[i]]);
        }
        seconds[ENGINE] += Time([] { app::FightLevel::StepEngine(); }, allocations[ENGINE]);
    }

    void WarmUp() {
        for (int frame = 0; frame < WARM_UP_FRAMES; ++frame) {
            _level.RunFrame();
        }
    }

    const app::FightLevel& Level() const { return _level; }

private:
    template <class F> static double Time(F&& step, long long& allocations) {
        // The counter is created before the first clock reading and read after the last, so its
        // own work stays out of the measured time.
        const engine::AllocationCount counted;
        const auto start = std::chrono::steady_clock::now();
        step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        allocations += counted.Count();
        return seconds;
    }

    app::FightLevel _level;
    std::vector<Group> _groups;
};

// Serves both as the record of one frame, where `Frames` stays 0, and as a running total over
// many.
struct FrameKind {
    std::array<double, GROUP_COUNT> Seconds{};
    std::array<long long, GROUP_COUNT> Allocations{};
    long long Frames = 0;
};

void Report(benchmark::State& state, const FrameKind& kind, const std::string& suffix) {
    // A kind that never occurred gets no counters, which also avoids dividing by zero.
    if (kind.Frames == 0) {
        return;
    }
    const auto frames = static_cast<double>(kind.Frames);
    double total = 0.0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        total += kind.Seconds[static_cast<size_t>(group)];
    }
    state.counters["frames" + suffix] = frames;
    // Seconds become mean microseconds: 0.9 s over 600 frames gives 1500.
    state.counters["frame_us" + suffix] = total * 1e6 / frames;
    long long allocations = 0;
    for (int group = 0; group < GROUP_COUNT; ++group) {
        const auto index = static_cast<size_t>(group);
        state.counters[std::string(GROUP_NAMES[index]) + "_us" + suffix] = kind.Seconds[index] * 1e6 / frames;
        // A missing group counter means that the group allocated nothing; the overall `allocs` is
        // written even when it is zero.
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
    TimedFight fight(enemies, companions, orbs);
    fight.WarmUp();
    const app::FightLevel& level = fight.Level();
    FrameKind steady;
    FrameKind shooting;
    double entities = 0.0;
    bench::RunningWorld running;
    for (auto _ : state) {
        const int before = level.Entities();
        FrameKind frame;
        fight.RunFrame(frame.Seconds, frame.Allocations);
        double total = 0.0;
        for (const double seconds : frame.Seconds) {
            total += seconds;
        }
        state.SetIterationTime(total);
        // The net count decides: going from 700 to 702 entities is a shooting frame, while 700 to
        // 700 or 698 is a steady one.
        FrameKind& into = level.Entities() > before ? shooting : steady;
        for (size_t group = 0; group < GROUP_COUNT; ++group) {
            into.Seconds[group] += frame.Seconds[group];
            into.Allocations[group] += frame.Allocations[group];
        }
        ++into.Frames;
        entities += level.Entities();
        running.CheckFrame();
    }
    if (!running.Holds(state)) {
        return;
    }
    if (level.EnemiesAlive() != enemies || level.OrbsLying() != orbs) {
        state.SkipWithError("enemies died or spawned, or orbs were picked up, during the fight");
        return;
    }
    // Entities beyond the units, their weapons and the orbs are projectiles, auras and effects in flight.
    const double units = 2.0 * (1 + companions + enemies) + 1 + orbs;
    // With 300 enemies, 20 companions and no orbs, `units` is 2 * 321 + 1 = 643, so a mean of 700
    // entities reports 57 in flight. The check above is what allows a constant to be subtracted.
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
