#pragma once

#include <functional>

#include "engine/input/IInputSource.h"

namespace container {
class Scope;
}

namespace engine {
class Button;
}

namespace app {

// Plays like a patient thumb: holds a finger on the lower part of the screen and drags it round a
// circle, so the joystick walks the player in a wide circle; when a popup opens it lifts the finger,
// reads for a moment and taps the popup's button, then walks on.
class AutoplayBot : public engine::IInputSource {
public:
    // Unscaled seconds between a popup appearing and the tap on its button.
    static constexpr float READING_PAUSE = 1.2f;

    // `levelScope` gives the running level's scope, or null between levels.
    explicit AutoplayBot(std::function<const container::Scope*()> levelScope);

    void Poll() override;

private:
    void Walk();
    void AnswerPopup(const engine::Button& button);
    void Lift();

    std::function<const container::Scope*()> _levelScope;
    bool _walking = false;
    bool _tapping = false;
    float _angle = 0.0f;
    float _reading = 0.0f;
};

} // namespace app
