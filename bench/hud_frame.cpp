/*
 * Measures what the interface costs in a level frame, with the world and the drawing measured
 * beside it for comparison. HudFight wraps a fight level, gives some enemies health bars and
 * splits each frame into three timed parts: the world, the interface and the rendering. Between
 * the first two it replaces the damage reported by the fight with a small controlled set. The
 * benchmark warms this up, reports the interface time as its result and gives the rest as
 * counters.
 */
#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <string>

#include "BenchAssets.h"
#include "RunningWorld.h"
#include "FightLevel.h"
#include "container/Scope.h"
#include "core/world/DamageModel.h"
#include "core/world/UnitComponents.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "ecs/IRunSystem.h"
#include "ecs/Systems.h"
#include "ecs/World.h"
#include "engine/core/CountingAllocator.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "ui/level/DamageUIManager.h"
#include "ui/level/UnitsShowHealthService.h"

// A level frame with its interface: the fight of bench_level_fight, a number of elite enemies with
// health bars and a steady count of damage numbers in the air, drawn by the offscreen renderer.
namespace {

using app::FightLevel;

constexpr int ENEMIES = 300;
constexpr int COMPANIONS = 20;
// Must not exceed ENEMIES: the bars go to the first enemies of the crowd, which are indexed
// without a bounds check.
constexpr int HEALTH_BARS = 30;
constexpr int DAMAGE_NUMBERS = 20;
constexpr int WARM_UP_FRAMES = 720;

// Adds to the allocation count but returns the seconds, so a caller timing two steps into one
// total has to add the seconds itself.
template <class F> double Time(F&& step, long long& allocations) {
    const engine::AllocationCount counted;
    const auto start = std::chrono::steady_clock::now();
    step();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    allocations += counted.Count();
    return seconds;
}

class HudFight {
public:
    HudFight()
        : _level(bench::AssetsDir(),
                 app::FightSize{ENEMIES, COMPANIONS, 0, engine::DisplayMode::HeadlessWithScreenshot}) {
        container::Scope& scope = _level.LevelScope();
        _damages = &scope.Resolve<Models::DamageModel>();
        _numbers = &scope.Resolve<UI::Core::DamageUIManager>();
        _bars = &scope.Resolve<UI::Core::UnitsShowHealthService>();
        _healths = &scope.Resolve<Models::UnitsHealthForShowModel>();
        auto& show = _level.World().GetPool<ECS::Components::ShowHealthComponent>();
        for (int i = 0; i < HEALTH_BARS; ++i) {
            show.Add(_level.CrowdEnemies()[static_cast<size_t>(i)]);
        }
    }

    // Serves both as the figures of one frame and as the running total of the benchmark, which
    // relies on the fields starting at zero.
    struct Frame {
        double WorldSeconds = 0.0;
        double InterfaceSeconds = 0.0;
        double RenderSeconds = 0.0;
        long long WorldAllocations = 0;
        long long InterfaceAllocations = 0;
        long long RenderAllocations = 0;
    };

    Frame Run() {
        Frame frame;
        frame.WorldSeconds = Time(
            [this] {
                _level.AdvanceClock();
                FightLevel::StepPhysics();
                // The systems are timed together as one block, in the order the level lists them.
                for (ecs::IRunSystem* system : _level.RunSystems()) {
                    system->Run(_level.Pipeline());
                }
            },
            frame.WorldAllocations);
        // Has to come after the systems, whose damage entries it clears, and before the tick of
        // the numbers. It sits outside the timed steps, so its cost is charged to neither part.
        KeepNumbersInTheAir();
        // What the interface does in a frame: the two ticked services, then every behaviour's Update
        // (the HUD widgets, the numbers and the bars re-anchoring; the few behaviours of the world too).
        frame.InterfaceSeconds = Time(
            [this] {
                _numbers->Tick();
                _bars->Tick();
                engine::SceneManager::UpdateBehaviours();
            },
            frame.InterfaceAllocations);
        // Belongs to the world but has to follow the behaviours, so it is timed separately and
        // added to the first part.
        frame.WorldSeconds += Time([] { FightLevel::StepEngineAfterBehaviours(); }, frame.WorldAllocations);
        frame.RenderSeconds = Time([] { engine::Renderer::RenderFrame(); }, frame.RenderAllocations);
        return frame;
    }

    // The pool's objects in use: its whole count less the inactive ones.
    int NumbersShown() const { return _numbers->Pool().CountAll() - _numbers->Pool().CountInactive(); }
    int BarsShown() const { return static_cast<int>(_healths->Healths.size()); }

private:
    // The squad's own hits would show hundreds of numbers; the fight keeps a fixed count instead, with
    // values that change from hit to hit.
    void KeepNumbersInTheAir() {
        _damages->Damages.clear();
        const auto& units = _level.World().GetPool<ECS::Components::UnitComponent>();
        // Tops up to the target: with 17 numbers showing, three are added; with 20 or more, none.
        for (int shown = NumbersShown(); shown < DAMAGE_NUMBERS; ++shown) {
            // Walks through the crowd in order and starts again at the first enemy after 300 hits.
            const int enemy = _level.CrowdEnemies()[static_cast<size_t>(_hit++ % ENEMIES)];
            // The counter has already moved on here, so the first hit shows 7 + 37 = 44 and the
            // second 81. The remainder keeps values between 7 and 997: at a count of 27, 999
            // leaves 8 and the number is 15.
            _damages->Damages.push_back(
                {units.Get(enemy).Transform->GetPosition(), 7.0f + static_cast<float>(_hit * 37 % 991)});
        }
    }

    // The pointers below lead into this level's scope and are usable only while it lives.
    FightLevel _level;
    Models::DamageModel* _damages = nullptr;
    UI::Core::DamageUIManager* _numbers = nullptr;
    UI::Core::UnitsShowHealthService* _bars = nullptr;
    Models::UnitsHealthForShowModel* _healths = nullptr;
    int _hit = 0;
};

void BM_HudFrame(benchmark::State& state) {
    HudFight fight;
    for (int i = 0; i < WARM_UP_FRAMES; ++i) {
        fight.Run();
    }
    HudFight::Frame total;
    int calls = 0;
    // Created after the warm-up, so only measured frames are checked.
    bench::RunningWorld running;
    for (auto _ : state) {
        const HudFight::Frame frame = fight.Run();
        running.CheckFrame();
        // Only the interface part becomes the benchmark's time; the world and the rendering appear
        // as counters.
        state.SetIterationTime(frame.InterfaceSeconds);
        total.WorldSeconds += frame.WorldSeconds;
        total.InterfaceSeconds += frame.InterfaceSeconds;
        total.RenderSeconds += frame.RenderSeconds;
        total.WorldAllocations += frame.WorldAllocations;
        total.InterfaceAllocations += frame.InterfaceAllocations;
        total.RenderAllocations += frame.RenderAllocations;
        calls = std::max(calls, engine::Renderer::GeometryCallCount());
    }
    // Leaves before the counters are set, so a failed run shows no averages.
    if (!running.Holds(state)) {
        return;
    }
    // The totals become averages per frame: 0.3 seconds of interface time over 600 frames gives
    // 500 microseconds.
    const auto frames = static_cast<double>(state.iterations());
    state.counters["interface_us"] = total.InterfaceSeconds * 1e6 / frames;
    state.counters["world_us"] = total.WorldSeconds * 1e6 / frames;
    state.counters["render_ms"] = total.RenderSeconds * 1e3 / frames;
    state.counters["allocs_interface"] = static_cast<double>(total.InterfaceAllocations) / frames;
    state.counters["allocs_render"] = static_cast<double>(total.RenderAllocations) / frames;
    state.counters["allocs_world"] = static_cast<double>(total.WorldAllocations) / frames;
    // The highest count seen in a frame, not an average.
    state.counters["draw_calls_max"] = calls;
    // This and the bar count are read once, after the last frame, to show that the load was really
    // there.
    state.counters["numbers"] = fight.NumbersShown();
    state.counters["bars"] = fight.BarsShown();
}
BENCHMARK(BM_HudFrame)->Iterations(600)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
