/*
 * Drives the game frame by frame. Run asks NextFrameSeconds for a frame length, which is where
 * waiting happens, and hands it, or the replacement source's value, to RunFrame, which calls the
 * registered handlers phase by phase. Quit requests, failures and stop signals only leave a mark
 * that Run reads between frames, so a frame once begun goes through all its phases.
 */
#include "engine/app/Application.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "engine/app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace {

#ifdef __EMSCRIPTEN__
// The page paces frames: the loop gives the thread back to the browser until its next animation frame
// (or the page going to the background, so the pause and its save run at once).
EM_ASYNC_JS(void, WaitForBrowserFrame, (), { await Module.gameNextFrame(); });
#endif

Application* g_current = nullptr;

double NowSeconds() {
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

} // namespace

Application::Application(ApplicationSettings settings) : _settings(settings) {
    g_current = this;
}

// Clears the pointer only if it is still this object's, since a later Application may have taken
// it over.
Application::~Application() {
    if (g_current == this) {
        g_current = nullptr;
    }
}

Application* Application::Current() {
    return g_current;
}

void Application::AddFrameHandler(FramePhase phase, std::function<void()> handler) {
    _handlers[static_cast<size_t>(phase)].push_back(std::move(handler));
}

// Input handlers run before the clock advances and still see the previous frame's time; the later
// phases see the new one. A handler must not add another to the phase being run, because push_back
// may reallocate the vector being walked.
void Application::RunFrame(float unscaledSeconds) {
    auto runPhase = [this](FramePhase phase) {
        for (const auto& handler : _handlers[static_cast<size_t>(phase)]) {
            handler();
        }
    };
    runPhase(FramePhase::Input);
    Time::Advance(unscaledSeconds);
    for (int phase = static_cast<int>(FramePhase::Physics); phase < FRAME_PHASE_COUNT; ++phase) {
        runPhase(static_cast<FramePhase>(phase));
    }
    FrameEnded.Invoke();
}

RunSummary Application::Run() {
    // Lives until Run returns, so a signal that arrives while Quitting handlers work is still only
    // recorded.
    const StopSignals::Listen listen;
    RunSummary summary;
    const double wallStart = NowSeconds();
    const double simulatedStart = Time::UnscaledTimeSinceStart();
    double lastFrameStart = wallStart;
    while (!_quitRequested && _failure.empty() && StopSignals::Received() == 0 &&
           !FrameLimitReached(summary.Frames)) {
        // Called even when a frame time source is set, because the pacing wait happens inside it.
        const float measured = NextFrameSeconds(lastFrameStart);
        RunFrame(_frameTimeSource ? _frameTimeSource() : measured);
        ++summary.Frames;
    }
    // Several causes can hold at once: a failure outranks a signal, and a signal outranks a quit
    // request. With none of them the summary keeps its default, FrameLimit.
    if (!_failure.empty()) {
        summary.Reason = StopReason::Failed;
        summary.Failure = _failure;
    } else if (const int signal = StopSignals::Received(); signal != 0) {
        summary.Reason = StopReason::Signal;
        summary.Signal = signal;
        Log::Info(std::string("Stopped by ") + StopSignals::Name(signal) + " after frame " +
                  std::to_string(summary.Frames) + ".");
    } else if (_quitRequested) {
        summary.Reason = StopReason::QuitRequested;
    }
    Quitting.Invoke();
    summary.SimulatedSeconds = Time::UnscaledTimeSinceStart() - simulatedStart;
    summary.WallSeconds = NowSeconds() - wallStart;
    return summary;
}

void Application::Fail(std::string reason) {
    if (_failure.empty()) {
        _failure = std::move(reason);
    }
}

void Application::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Stored before the event, so handlers that ask IsPaused get the new state.
    _paused = paused;
    PauseChanged.Invoke(paused);
}

// Zero or less means no limit. With MaxFrames 3, frames run at counts 0, 1 and 2, and the loop
// stops at 3.
bool Application::FrameLimitReached(long long frames) const {
    return _settings.MaxFrames > 0 && frames >= _settings.MaxFrames;
}

float Application::NextFrameSeconds(double& lastFrameStart) const {
    if (_settings.FixedStep) {
        return _settings.FixedStepSeconds;
    }
    double now = NowSeconds();
#ifdef __EMSCRIPTEN__
    WaitForBrowserFrame();
    now = NowSeconds();
#else
    const int targetRate = Time::TargetFrameRate();
    if (targetRate > 0) {
        const double frameBudget = 1.0 / targetRate;
        // At a target of 50 the budget is 20 ms; a frame that took 12 ms waits 8 ms more, and one
        // that took 25 ms does not wait.
        const double wait = lastFrameStart + frameBudget - now;
        if (wait > 0.0) {
            std::this_thread::sleep_for(std::chrono::duration<double>(wait));
            now = NowSeconds();
        }
    }
#endif
    const double elapsed = now - lastFrameStart;
    // Moved on by the full elapsed time, so what the cap cuts off is dropped: a 2 s stall with a
    // 0.1 s cap yields 0.1 s, and the next frame owes nothing.
    lastFrameStart = now;
    return static_cast<float>(std::min<double>(elapsed, _settings.MaxFrameSeconds));
}

} // namespace engine
