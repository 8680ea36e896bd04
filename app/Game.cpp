#include "Game.h"

#include <cstdio>

#include "engine/app/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"

namespace app {
namespace {

constexpr long long DEFAULT_HEADLESS_FRAMES = 600;

void AddEngineFrameHandlers(engine::Application& application) {
    application.AddFrameHandler(engine::FramePhase::Behaviours, [] { engine::SceneManager::UpdateBehaviours(); });
    application.AddFrameHandler(engine::FramePhase::Tasks, [] { engine::TaskScheduler::Update(); });
    application.AddFrameHandler(engine::FramePhase::Animation, [] { engine::TweenManager::Update(); });
    application.AddFrameHandler(engine::FramePhase::Destroy, [] { engine::SceneManager::FlushDestroys(); });
}

} // namespace

int RunGame(const Options& options) {
    engine::Time::Reset();
    engine::Random::InitState(options.Seed);

    bool headless = options.Headless;
    if (!headless) {
        std::puts("The window is not available in this build yet; running headless.");
        headless = true;
    }

    engine::ApplicationSettings settings;
    settings.FixedStep = headless;
    settings.MaxFrames = options.Frames > 0 ? options.Frames : (headless ? DEFAULT_HEADLESS_FRAMES : 0);
    engine::Application application(settings);
    AddEngineFrameHandlers(application);

    const engine::RunSummary summary = application.Run();
    engine::SceneManager::Reset();
    engine::TweenManager::Reset();
    engine::TaskScheduler::Reset();
    std::printf("frames=%lld simulatedSeconds=%.3f wallSeconds=%.3f seed=%u\n", summary.Frames,
                summary.SimulatedSeconds, summary.WallSeconds, options.Seed);
    return 0;
}

} // namespace app
