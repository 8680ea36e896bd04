#pragma once

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

// The steps of one frame, in the order they run.
enum class FramePhase {
    Input,
    Physics,
    Services,
    Behaviours,
    Tasks,
    Animation,
    Destroy,
    Render,
};
inline constexpr int FRAME_PHASE_COUNT = 8;

struct ApplicationSettings {
    // Headless runs advance a fixed step per frame and never sleep.
    bool FixedStep = true;
    float FixedStepSeconds = 1.0f / 60.0f;
    // Real frames longer than this count as this long, so a stall does not teleport the game.
    float MaxFrameSeconds = 0.1f;
    // 0 runs until quit is requested.
    long long MaxFrames = 0;
};

enum class StopReason {
    FrameLimit,
    // RequestQuit: the window was closed, or the game asked.
    QuitRequested,
    // SIGINT, SIGTERM or SIGHUP; RunSummary::Signal says which.
    Signal,
    // Fail: the game cannot go on; RunSummary::Failure says why.
    Failed,
};

struct RunSummary {
    StopReason Reason = StopReason::FrameLimit;
    int Signal = 0;
    std::string Failure;
    long long Frames = 0;
    double SimulatedSeconds = 0.0;
    double WallSeconds = 0.0;
};

// The frame loop. Facilities register what they do in each phase; the loop calls the phases in order.
class Application {
public:
    explicit Application(ApplicationSettings settings);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The running application, or null.
    static Application* Current();

    void AddFrameHandler(FramePhase phase, std::function<void()> handler);

    // Runs frames until the frame limit, a quit request or a stop signal, each checked at the end of
    // a frame; while it runs those signals stop the loop instead of the process.
    RunSummary Run();
    // One frame that lasted `unscaledSeconds`.
    void RunFrame(float unscaledSeconds);

    // Each frame's unscaled length comes from `source` instead of the clock or the fixed step (a replay
    // plays back the recorded lengths); a window still paces frames at the target rate.
    void SetFrameTimeSource(std::function<float()> source) { _frameTimeSource = std::move(source); }
    void SetMaxFrames(long long frames) { _settings.MaxFrames = frames; }
    long long MaxFrames() const { return _settings.MaxFrames; }
    void RequestQuit() { _quitRequested = true; }
    // Ends the loop at the end of the current frame (before the first, when it has not started) because
    // the game cannot go on, such as a level whose arena cannot be built; the first reason is kept.
    void Fail(std::string reason);
    bool QuitRequested() const { return _quitRequested; }
    // The application went to the background (true) or came back (false).
    void SetPaused(bool paused);
    bool IsPaused() const { return _paused; }

    Event<bool> PauseChanged;
    // Raised after every phase of a frame has run: work that may wait for the frame's end (saving what
    // changed in it, once) goes here, off the frame's own steps.
    Event<> FrameEnded;
    // Raised once when the loop ends, before anything is torn down.
    Event<> Quitting;

private:
    float NextFrameSeconds(double& lastFrameStart) const;
    bool FrameLimitReached(long long frames) const;

    ApplicationSettings _settings;
    std::array<std::vector<std::function<void()>>, FRAME_PHASE_COUNT> _handlers;
    std::function<float()> _frameTimeSource;
    bool _quitRequested = false;
    std::string _failure;
    bool _paused = false;
};

} // namespace engine
