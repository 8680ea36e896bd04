#pragma once

#include <functional>
#include <glm/vec2.hpp>

#include "engine/input/IInputSource.h"

namespace container {
class Scope;
}

namespace engine {
class Button;
}

namespace app {

// Plays like a patient thumb: lets the crowd walk into the squad's fire (the squad shoots on its own),
// steps away and round when enemies come too near, keeps off the walls; when a popup opens it lifts the
// finger, reads for a moment and taps the popup's button, then plays on.
class AutoplayBot : public engine::IInputSource {
public:
    // Unscaled seconds between a popup appearing and the tap on its button.
    static constexpr float READING_PAUSE = 1.2f;

    // `levelScope` gives the running level's scope, or null between levels.
    explicit AutoplayBot(std::function<const container::Scope*()> levelScope);

    void Poll() override;

private:
    void Walk(const container::Scope* levelScope);
    void AnswerPopup(const engine::Button& button);
    void Lift();

    std::function<const container::Scope*()> _levelScope;
    bool _walking = false;
    bool _tapping = false;
    // The heading on the ground (x, z), eased towards the wanted one so the thumb does not jitter.
    glm::vec2 _heading{1.0f, 0.0f};
    float _reading = 0.0f;
};

} // namespace app
