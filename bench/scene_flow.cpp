/*
 * Times the switches between menu and level in a headless game session and compares resident
 * memory around them. SceneFlow owns the session and its temporary folder; ToMenu and ToLevel
 * request a load, and Finish runs frames until it ends. The benchmark reports the summed seconds
 * as manual time, so the frames Finish leaves out do not count.
 */
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "BenchAssets.h"
#include "RunningWorld.h"
#include "container/Scope.h"
#include "core/world/LevelRuntimeModel.h"
#include "engine/app/Application.h"
#include "engine/scene/SceneManager.h"
#include "meta/SceneLoadService.h"
#include "scenes/GameSession.h"

// Menu -> level -> menu, as the scene flow runs it in the headless build. Each load is timed over the
// frames that unload and load scenes (the second of waiting and the loading screen's fades are left
// out), and the resident memory is read before and after the round trips: it must come back.
namespace {

constexpr float FRAME = 1.0f / 60.0f;
// At 1/60 of a second per frame this is 10 simulated seconds, a bound that keeps a load that never
// ends from hanging the run.
constexpr int MAX_LOAD_FRAMES = 600;

// Reads Linux's own report: from "VmRSS:   20480 kB" the text after the 6-character label is
// parsed, stol skips the blanks and stops at the unit, giving 20480. Without such a line the
// result is 0.
long ResidentKilobytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return 0;
}

class SceneFlow {
public:
    SceneFlow()
        : _folder(std::filesystem::temp_directory_path() / ("scene-flow-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(_folder);
        std::filesystem::create_directories(_folder);
        Scenes::GameSessionSettings settings = Scenes::HeadlessSessionSettings(bench::AssetsDir(), _folder);
        settings.FirstLevel = 0;
        _session = std::make_unique<Scenes::GameSession>(settings);
        // The very first start goes into level 1.
        Finish();
    }
    ~SceneFlow() {
        // The session was given this folder, so it has to go before the folder does.
        _session.reset();
        std::filesystem::remove_all(_folder);
    }
    SceneFlow(const SceneFlow&) = delete;
    SceneFlow& operator=(const SceneFlow&) = delete;

    // Seconds of the frames that changed the loaded scenes.
    double ToMenu() {
        _session->ApplicationScope().Resolve<Models::LevelRuntimeModel>().SetIsLevelFinished(true);
        Flow().LoadMeta();
        return Finish();
    }
    double ToLevel() {
        Flow().LoadCore();
        return Finish();
    }

private:
    Services::Meta::SceneLoadService& Flow() const {
        return _session->ApplicationScope().Resolve<Services::Meta::SceneLoadService>();
    }

    // Each frame advances the game by a fixed step but is timed by the real clock. If 70 frames
    // run and the scene count changes in two of them, taking 8 and 12 ms, the result is 0.020.
    double Finish() {
        double loading = 0.0;
        for (int frame = 0; frame < MAX_LOAD_FRAMES && Flow().IsLoading(); ++frame) {
            const size_t scenesBefore = engine::SceneManager::LoadedScenes().size();
            const auto start = std::chrono::steady_clock::now();
            _session->App().RunFrame(FRAME);
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (engine::SceneManager::LoadedScenes().size() != scenesBefore) {
                loading += seconds;
            }
        }
        return loading;
    }

    std::filesystem::path _folder;
    std::unique_ptr<Scenes::GameSession> _session;
};

void BM_MenuLevelRoundTrip(benchmark::State& state) {
    SceneFlow flow;
    // Starting from the menu makes each iteration a full round trip and lets both memory readings
    // be taken in the same scene.
    flow.ToMenu();
    const long before = ResidentKilobytes();
    double toLevel = 0.0;
    double toMenu = 0.0;
    bench::RunningWorld running;
    for (auto _ : state) {
        const double level = flow.ToLevel();
        running.CheckFrame();
        const double menu = flow.ToMenu();
        running.CheckFrame();
        toLevel += level;
        toMenu += menu;
        state.SetIterationTime(level + menu);
    }
    if (!running.Holds(state)) {
        return;
    }
    const long after = ResidentKilobytes();
    const auto iterations = static_cast<double>(state.iterations());
    // Seconds to milliseconds per trip: 2.5 s over 100 trips gives 25.
    state.counters["load_level_ms"] = toLevel / iterations * 1e3;
    state.counters["load_menu_ms"] = toMenu / iterations * 1e3;
    state.counters["rss_before_mb"] = static_cast<double>(before) / 1024.0;
    state.counters["rss_after_mb"] = static_cast<double>(after) / 1024.0;
}
// The fixed count makes memory growth comparable between runs; UseManualTime makes the library use
// SetIterationTime.
BENCHMARK(BM_MenuLevelRoundTrip)->Iterations(100)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
