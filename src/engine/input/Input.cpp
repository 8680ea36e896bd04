/*
 * Turns the calls of input sources into one frame's state that readers can query. Presses, moves
 * and releases are checked against the held flags, then Record appends them to the event list and
 * updates the positions. BeginFrame has to run before the sources write, because it wipes whatever
 * the frame has gathered so far. Held pointers, positions, axes, the quit request and the paused
 * state carry over from frame to frame.
 */
#include "engine/input/Input.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Reserved once; clearing keeps the capacity, so frames do not allocate.
constexpr size_t EVENTS_RESERVE = 64;

struct PointerState {
    std::array<bool, Input::MAX_POINTERS> held{};
    std::array<glm::vec2, Input::MAX_POINTERS> positions{};
    std::vector<PointerEvent> events;
    glm::vec2 lastPosition{0.0f};
    bool anyDown = false;
    bool anyUp = false;
    std::array<NavigationCommand, Input::MAX_NAVIGATION_COMMANDS> commands{};
    size_t commandCount = 0;
};

// Built on first use, so the reserve is in place before the first event whoever calls first.
PointerState& Pointers() {
    static PointerState state = [] {
        PointerState fresh;
        fresh.events.reserve(EVENTS_RESERVE);
        return fresh;
    }();
    return state;
}

} // namespace

void Input::BeginFrame() {
    PointerState& pointers = Pointers();
    pointers.events.clear();
    pointers.anyDown = false;
    pointers.anyUp = false;
    // Only the count goes back to zero; old commands stay in the array but lie outside the span
    // that NavigationCommands returns.
    pointers.commandCount = 0;
    _screenshotRequested = false;
    _overlayToggleRequested = false;
    _backRequested = false;
    _pauseRequested = false;
    _fullscreenToggleRequested = false;
}

bool Input::GetPointerDown() {
    return Pointers().anyDown;
}

// Reads the held flags as they are now, so a tap that goes down and up within one frame gives
// false here while GetPointerDown and GetPointerUp both give true.
bool Input::GetPointer() {
    for (const bool held : Pointers().held) {
        if (held) {
            return true;
        }
    }
    return false;
}

bool Input::GetPointerUp() {
    return Pointers().anyUp;
}

glm::vec2 Input::PointerPosition() {
    return Pointers().lastPosition;
}

bool Input::IsPointerHeld(int pointerId) {
    CheckPointerId(pointerId);
    return Pointers().held[static_cast<size_t>(pointerId)];
}

// The span views the live list: recording another event or starting a frame invalidates it, so it
// should not be kept.
std::span<const PointerEvent> Input::PointerEvents() {
    return Pointers().events;
}

std::span<const NavigationCommand> Input::NavigationCommands() {
    const PointerState& pointers = Pointers();
    return {pointers.commands.data(), pointers.commandCount};
}

void Input::RequestNavigation(NavigationCommand command) {
    PointerState& pointers = Pointers();
    if (pointers.commandCount < pointers.commands.size()) {
        pointers.commands[pointers.commandCount++] = command;
    }
}

void Input::PressPointer(int pointerId, const glm::vec2& position) {
    CheckPointerId(pointerId);
    PointerState& pointers = Pointers();
    bool& held = pointers.held[static_cast<size_t>(pointerId)];
    if (held) {
        return;
    }
    held = true;
    pointers.anyDown = true;
    Record(PointerEvent::Type::Down, pointerId, position);
}

void Input::MovePointer(int pointerId, const glm::vec2& position) {
    CheckPointerId(pointerId);
    PointerState& pointers = Pointers();
    if (!pointers.held[static_cast<size_t>(pointerId)]) {
        return;
    }
    auto& events = pointers.events;
    // Only a move directly after a move of the same pointer replaces it. Moves of pointers 0, 0,
    // 1, 0 leave three events (0, 1, 0), which keeps the order between pointers.
    if (!events.empty() && events.back().Kind == PointerEvent::Type::Move &&
        events.back().PointerId == pointerId) {
        events.pop_back();
    }
    Record(PointerEvent::Type::Move, pointerId, position);
}

void Input::ReleasePointer(int pointerId, const glm::vec2& position) {
    CheckPointerId(pointerId);
    PointerState& pointers = Pointers();
    bool& held = pointers.held[static_cast<size_t>(pointerId)];
    if (!held) {
        return;
    }
    held = false;
    pointers.anyUp = true;
    Record(PointerEvent::Type::Up, pointerId, position);
}

void Input::CancelPointers() {
    PointerState& pointers = Pointers();
    for (size_t id = 0; id < pointers.held.size(); ++id) {
        if (pointers.held[id]) {
            pointers.held[id] = false;
            pointers.anyUp = true;
            // A cancel brings no position of its own, so the event repeats the pointer's last
            // recorded one.
            Record(PointerEvent::Type::Cancel, static_cast<int>(id), pointers.positions[id]);
        }
    }
}

void Input::SetPaused(bool paused) {
    if (_paused == paused) {
        return;
    }
    // Stored before the event is raised, so handlers that read Paused() see the new value, and one
    // that sets the same value again does not raise it twice.
    _paused = paused;
    PauseChanged.Invoke(paused);
}

void Input::Reset() {
    PointerState& pointers = Pointers();
    pointers.held.fill(false);
    pointers.positions.fill(glm::vec2(0.0f));
    pointers.lastPosition = glm::vec2(0.0f);
    BeginFrame();
    _keyboardAxis = glm::vec2(0.0f);
    _controllerStick = glm::vec2(0.0f);
    _quitRequested = false;
    // Set directly rather than through SetPaused, so PauseChanged is not raised.
    _paused = false;
}

// Must run before an id is used as an index: cast to size_t, a negative id would become a huge
// one.
void Input::CheckPointerId(int pointerId) {
    if (pointerId < 0 || pointerId >= MAX_POINTERS) {
        throw std::out_of_range("pointerId " + std::to_string(pointerId) + " is outside [0, " +
                                std::to_string(MAX_POINTERS) + ")");
    }
}

void Input::Record(PointerEvent::Type kind, int pointerId, const glm::vec2& position) {
    PointerState& pointers = Pointers();
    pointers.events.push_back({kind, pointerId, position});
    pointers.positions[static_cast<size_t>(pointerId)] = position;
    pointers.lastPosition = position;
}

} // namespace engine
