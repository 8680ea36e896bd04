#pragma once

#include <glm/glm.hpp>

namespace engine {

// One change of a touch or of the mouse, in the order it happened within the frame.
struct PointerEvent {
    enum class Type { Down, Move, Up, Cancel };

    Type Kind = Type::Down;
    int PointerId = 0;
    // Pixels, origin at the bottom left of the screen, y up.
    glm::vec2 Position{0.0f};
};

} // namespace engine
