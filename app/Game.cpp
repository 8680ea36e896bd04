#include "Game.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "CircleBot.h"
#include "RunReport.h"
#include "composition/ProjectInstaller.h"
#include "container/Scope.h"
#include "container/ScopeRunner.h"
#include "data/ConfigLoader.h"
#include "engine/app/EngineHost.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "scenes/GameContent.h"
#include "scenes/LevelScenes.h"
#include "services/analytics/AppMetricaRealization.h"

namespace app {
namespace {

constexpr long long DEFAULT_HEADLESS_FRAMES = 600;

engine::DisplayMode DisplayFor(const Options& options) {
    if (!options.Headless) {
        return engine::DisplayMode::Window;
    }
    return options.Screenshot.empty() ? engine::DisplayMode::Headless
                                      : engine::DisplayMode::HeadlessWithScreenshot;
}

std::filesystem::path AssetsDir(const Options& options) {
    return options.AssetsDir.empty() ? std::filesystem::path(GAME_DEFAULT_ASSETS)
                                     : std::filesystem::path(options.AssetsDir);
}

// The application scope for one run. Scene scopes hang from it, so they are torn down first, also when
// start-up fails half-way.
class ApplicationSession {
public:
    ApplicationSession() : _scope("application scope") {}
    ~ApplicationSession() {
        engine::SceneManager::Reset();
        if (_registered) {
            container::ScopeRunner::Unregister(_scope);
        }
        _scope.Dispose();
    }
    ApplicationSession(const ApplicationSession&) = delete;
    ApplicationSession& operator=(const ApplicationSession&) = delete;

    container::Scope& Scope() { return _scope; }
    void Start() {
        _scope.Initialize();
        container::ScopeRunner::Register(_scope);
        _registered = true;
    }

private:
    container::Scope _scope;
    bool _registered = false;
};

} // namespace

int RunGame(const Options& options) {
    engine::Time::Reset();
    engine::Random::InitState(options.Seed);

    const std::filesystem::path assets = AssetsDir(options);
    const Data::ApplicationConfig application = Data::ConfigLoader::LoadApplicationConfig(
        assets / "config" / std::string(Data::ConfigLoader::APPLICATION_FILE));
    engine::EngineSettings settings;
    settings.Display = DisplayFor(options);
    settings.Title = application.Title;
    settings.Organisation = application.Organisation;
    settings.ApplicationName = application.Application;
    settings.DataDir = options.DataDir;
    settings.MaxFrames =
        options.Frames > 0 ? options.Frames : (options.Headless ? DEFAULT_HEADLESS_FRAMES : 0);
    engine::EngineHost host(settings);
    const bool headless = host.Display() != engine::DisplayMode::Window;
    if (headless && !options.Headless) {
        // No display: the demo plays itself for the default length.
        host.App().SetMaxFrames(DEFAULT_HEADLESS_FRAMES);
    }
    if (options.Autoplay || headless) {
        host.SetInputSource(std::make_unique<CircleBot>());
    }

    Scenes::GameContent content(assets);
    ApplicationSession session;
    container::Scope& applicationScope = session.Scope();
    Installers::ProjectInstaller(
        {&content.Levels, engine::Storage::PersistentDataPath() /
                              std::string(Services::Analytics::AppMetricaRealization::FILE_NAME)})
        .InstallBindings(applicationScope);
    session.Start();
    host.App().AddFrameHandler(engine::FramePhase::Services, [] { container::ScopeRunner::TickAll(); });

    Scenes::RegisterLevelScenes(content, applicationScope);
    // Until the menu exists the game goes straight into the chosen level.
    Scenes::StartLevel(content, applicationScope, options.Level > 0 ? options.Level : 1);

    const engine::RunSummary summary = host.App().Run();
    int exitCode = 0;
    if (!options.Screenshot.empty() && !host.SaveScreenshot(options.Screenshot)) {
        exitCode = 1;
    }
    if (!options.Report.empty() && !WriteRunReport(options.Report, summary, options.Seed,
                                                   TakeLevelSnapshot(Scenes::RunningLevelScope()))) {
        exitCode = 1;
    }
    if (headless) {
        std::printf("frames=%lld simulatedSeconds=%.3f wallSeconds=%.3f seed=%u\n", summary.Frames,
                    summary.SimulatedSeconds, summary.WallSeconds, options.Seed);
    }
    return exitCode;
}

} // namespace app
