#include "CircleBot.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

namespace app {
namespace {

constexpr int BOT_POINTER = 1;
// Radians per second: one lap in about twelve seconds.
constexpr float TURN_RATE = 0.5f;
// Drag radius as a share of the screen width: well beyond the joystick's range, so the walk is at
// full deflection.
constexpr float DRAG_RADIUS = 0.2f;

} // namespace

void CircleBot::Poll() {
    const glm::vec2 center{static_cast<float>(engine::Screen::Width()) * 0.5f,
                           static_cast<float>(engine::Screen::Height()) * 0.25f};
    if (!_pressed) {
        engine::Input::PressPointer(BOT_POINTER, center);
        _pressed = true;
        return;
    }
    _angle += TURN_RATE * engine::Time::UnscaledDeltaTime();
    const float radius = DRAG_RADIUS * static_cast<float>(engine::Screen::Width());
    engine::Input::MovePointer(BOT_POINTER, center + radius * glm::vec2{std::cos(_angle), std::sin(_angle)});
}

} // namespace app
