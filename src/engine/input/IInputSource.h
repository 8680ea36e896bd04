#pragma once

namespace engine {

// Where a frame's input comes from: the window, a test script or a bot.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Feeds this frame's input into Input; called once per frame after Input::BeginFrame.
    virtual void Poll() = 0;
};

} // namespace engine
