#include "Game.h"

#include <cstdio>
#include <filesystem>

#include "CircleBot.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "scenes/SandboxScene.h"

namespace app {
namespace {

constexpr long long DEFAULT_HEADLESS_FRAMES = 600;
constexpr const char* GAME_TITLE = "Squad Arena";
constexpr const char* ORGANISATION = "SquadArenaStudio";
constexpr const char* APPLICATION = "SquadArena";

engine::DisplayMode DisplayFor(const Options& options) {
    if (!options.Headless) {
        return engine::DisplayMode::Window;
    }
    return options.Screenshot.empty() ? engine::DisplayMode::Headless : engine::DisplayMode::HeadlessWithScreenshot;
}

std::filesystem::path AssetsDir(const Options& options) {
    return options.AssetsDir.empty() ? std::filesystem::path(GAME_DEFAULT_ASSETS) : std::filesystem::path(options.AssetsDir);
}

} // namespace

int RunGame(const Options& options) {
    engine::Time::Reset();
    engine::Random::InitState(options.Seed);

    engine::EngineSettings settings;
    settings.Display = DisplayFor(options);
    settings.Title = GAME_TITLE;
    settings.Organisation = ORGANISATION;
    settings.ApplicationName = APPLICATION;
    settings.DataDir = options.DataDir;
    settings.MaxFrames = options.Frames > 0 ? options.Frames : (options.Headless ? DEFAULT_HEADLESS_FRAMES : 0);
    engine::EngineHost host(settings);
    const bool headless = host.Display() != engine::DisplayMode::Window;
    if (headless && !options.Headless) {
        // No display: the demo plays itself for the default length.
        host.App().SetMaxFrames(DEFAULT_HEADLESS_FRAMES);
    }
    if (options.Autoplay || headless) {
        host.SetInputSource(std::make_unique<CircleBot>());
    }
    engine::Time::SetTargetFrameRate(60);

    Scenes::RegisterSandboxScene(AssetsDir(options));
    engine::SceneManager::LoadScene(Scenes::SANDBOX_SCENE);

    const engine::RunSummary summary = host.App().Run();
    if (!options.Screenshot.empty() && !host.SaveScreenshot(options.Screenshot)) {
        return 1;
    }
    if (headless) {
        std::printf("frames=%lld simulatedSeconds=%.3f wallSeconds=%.3f seed=%u\n", summary.Frames,
                    summary.SimulatedSeconds, summary.WallSeconds, options.Seed);
    }
    return 0;
}

} // namespace app
