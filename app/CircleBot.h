#pragma once

#include "engine/input/IInputSource.h"

namespace app {

// Holds a finger on the lower part of the screen and drags it round a circle, so the joystick walks
// the player in a wide circle.
class CircleBot : public engine::IInputSource {
public:
    void Poll() override;

private:
    bool _pressed = false;
    float _angle = 0.0f;
};

} // namespace app
