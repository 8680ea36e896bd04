/*
 * Times a single run of the orb collector over a field full of orbs. SweepLevel starts a headless
 * session, finds the collector among the level's systems and puts the waves into the pause between
 * two of them. Each iteration then scatters orbs, sweeps them up under the clock, checks that none
 * is left and runs untimed frames until the level is quiet again.
 */
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <unistd.h>

#include "BenchAssets.h"
#include "RunningWorld.h"
#include "container/Scope.h"
#include "core/progression/ExperienceCollectSystem.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/CreateHelper.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/EcsRuntimeService.h"
#include "ecs/ISystem.h"
#include "engine/app/Application.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"

// The frame a wave ends in: every orb on the field is picked up at once and flies to the player.
namespace {

constexpr float FRAME = 1.0f / 60.0f;
constexpr uint32_t SEED = 7;
// The picked-up orbs are gone and their credits have landed after this many frames.
constexpr int SETTLE_FRAMES = 20;

class SweepLevel {
public:
    SweepLevel() : _folder(std::filesystem::temp_directory_path() / ("sweep-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(_folder);
        Scenes::GameSessionSettings settings = Scenes::HeadlessSessionSettings(bench::AssetsDir(), _folder);
        settings.Seed = SEED;
        _session = std::make_unique<Scenes::GameSession>(settings);
        container::Scope& scope = *_session->LevelScope();
        _runtime = &scope.Resolve<Services::Core::EcsRuntimeService>();
        _model = &scope.Resolve<Models::EcsRuntimeModel>();
        // The collector is picked out by its concrete type so that Sweep can run it alone, without
        // the rest of the pipeline.
        for (ecs::ISystem* system : scope.ResolveAll<ecs::ISystem>()) {
            if (auto* collector = dynamic_cast<ECS::Systems::ExperienceCollectSystem*>(system)) {
                _collector = collector;
            }
        }
        _orb = _session->Content().Templates.Find("ExperienceOrb");
        if (_collector == nullptr || _orb == nullptr) {
            throw std::logic_error("the level has no orb collector or no orb template");
        }
        // The first wave is over and its popup not yet shown: the sweep runs every frame.
        auto& waves = scope.Resolve<Models::WavesRuntimeModel>();
        waves.CurrentWaveIndex = 0;
        waves.WaveState = Data::WaveState::WaitForStartNextWave;
        // One full frame in the new wave state, so that first-frame work falls outside the first
        // measured sweep.
        _session->App().RunFrame(FRAME);
    }
    ~SweepLevel() {
        _session.reset();
        std::error_code ignored;
        std::filesystem::remove_all(_folder, ignored);
    }
    SweepLevel(const SweepLevel&) = delete;
    SweepLevel& operator=(const SweepLevel&) = delete;

    // Worth nothing, so the credits raise no level and no offer stops the clock.
    void Scatter(int count) {
        // A square of 50 by 50 around the world's origin, not around the player.
        std::uniform_real_distribution<float> coordinate(-25.0f, 25.0f);
        for (int i = 0; i < count; ++i) {
            ECS::Systems::CreateHelper::CreateExperienceOrb(
                *_runtime->World(), *_orb, *_model, {coordinate(_generator), 0.0f, coordinate(_generator)},
                0.0f);
        }
    }

    void Sweep() { _collector->Run(*_runtime->Systems()); }
    int OrbsLying() const { return static_cast<int>(_model->GetAllExpGOs().size()); }

    // A third of a second of game time, run through the whole application.
    void Settle() {
        for (int frame = 0; frame < SETTLE_FRAMES; ++frame) {
            _session->App().RunFrame(FRAME);
        }
    }

private:
    std::filesystem::path _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    Services::Core::EcsRuntimeService* _runtime = nullptr;
    Models::EcsRuntimeModel* _model = nullptr;
    ECS::Systems::ExperienceCollectSystem* _collector = nullptr;
    const engine::GameObject* _orb = nullptr;
    // Kept between calls, so each Scatter continues the sequence: positions differ from one
    // iteration to the next but repeat from run to run.
    std::mt19937 _generator{SEED};
};

void BM_BetweenWavesSweep(benchmark::State& state) {
    const auto orbs = static_cast<int>(state.range(0));
    SweepLevel level;
    bench::RunningWorld running;
    for (auto _ : state) {
        level.Scatter(orbs);
        const auto start = std::chrono::steady_clock::now();
        level.Sweep();
        running.CheckFrame();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The sweep has to empty the model's list at once, even though the orbs are still flying.
        // Leftovers would add to the next iteration's orbs, and it would measure more than the
        // requested number.
        if (level.OrbsLying() != 0) {
            state.SkipWithError("the sweep left orbs on the field");
            return;
        }
        level.Settle();
    }
    // Checked after the loop, so one message reports the number of bad frames.
    running.Holds(state);
}
// Manual time leaves scattering and settling out of the result. The 30 iterations sweep 30,000
// orbs in all, with 600 settling frames between and after them.
BENCHMARK(BM_BetweenWavesSweep)->Arg(1000)->Iterations(30)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
