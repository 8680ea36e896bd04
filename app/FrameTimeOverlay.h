#pragma once

#include <functional>
#include <string>

namespace Scenes {
class GameSession;
}

namespace app {

// Rolling frame figures: what the overlay shows, averaged over its last update interval.
class FrameTimeStats {
public:
    // Wall seconds between two updates of the text.
    static constexpr double UPDATE_INTERVAL = 0.25;

    // One frame: its wall length and the parts of it spent simulating and drawing.
    void AddFrame(double frameSeconds, double simulationSeconds, double renderSeconds);
    // An interval's worth of frames is in.
    bool Due() const { return _frameSeconds >= UPDATE_INTERVAL; }
    // "fps", "simulation ms", "rendering ms" and "entities" lines of the frames since the last call, which
    // start the next interval, and the last frame's draw calls and world triangles.
    std::string TakeText(int entities, int drawCalls, int triangles);

private:
    int _frames = 0;
    double _frameSeconds = 0.0;
    double _simulationSeconds = 0.0;
    double _renderSeconds = 0.0;
};

// The frame-time overlay of a window: F3 shows and hides it (hidden at the start). Made at its first
// showing in the scene that lives for the whole run, over every other canvas.
class FrameTimeOverlay {
public:
    static constexpr const char* OBJECT_NAME = "FrameTimeOverlay";
    // Seconds on a clock that never goes back; only differences between readings count.
    using SecondsClock = std::function<double()>;

    static double SteadySeconds();
    // Hooks the overlay into the session's frame loop for the rest of the run, timing the frames by
    // `clock`.
    static void Install(Scenes::GameSession& session, SecondsClock clock = &SteadySeconds);
};

} // namespace app
