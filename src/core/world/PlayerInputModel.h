#pragma once

#include <glm/vec2.hpp>

namespace Models {

// The joystick's direction as last written by the on-screen joystick; x runs along the world x axis,
// y along the world z axis. Zero while the joystick is released.
class PlayerInputModel {
public:
    glm::vec2 InputDirection{0.0f};
};

} // namespace Models
