#pragma once

#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"

namespace engine {

class Button;

// Input for tests and bots. Actions are queued and played by Poll, all those queued before the next
// NextFrame() in one frame. Points are screen pixels with the origin at the bottom left.
// Scripting a press of a pointer that is already down, or a drag or release of one that is up, raises
// std::logic_error at once.
class ScriptedInputSource : public IInputSource {
public:
    void Press(const glm::vec2& screenPoint, int pointerId = 0);
    void Drag(const glm::vec2& screenPoint, int pointerId = 0);
    // Lets go where the pointer last was.
    void Release(int pointerId = 0);
    // A press at the centre of the button's rectangle now and its release in the following frame; the
    // touch goes through the same hit test as a finger, so a widget covering the button takes it.
    void ClickButton(const Button& button, int pointerId = 0);
    // Holds the WASD / arrow axis at this value until set again.
    void SetKeyboardAxis(const glm::vec2& axis);
    // Holds a game controller's left stick (dead zone already applied) at this value until set again.
    void SetControllerStick(const glm::vec2& stick);
    // Esc, in the next frame.
    void PressBack();
    // A controller's Start, in the next frame.
    void PressPause();
    // A focus move or press (Tab, an arrow, Enter), in the next frame.
    void Navigate(NavigationCommand command);
    void NextFrame();
    bool HasPendingActions() const { return _next < _actions.size(); }

    void Poll() override;

private:
    enum class ActionType {
        Press,
        Drag,
        Release,
        KeyboardAxis,
        ControllerStick,
        Back,
        Pause,
        Navigate,
        FrameBreak
    };
    struct Action {
        ActionType type;
        int pointerId;
        glm::vec2 value;
        NavigationCommand command = NavigationCommand::Submit;
    };

    void Queue(ActionType type, int pointerId, const glm::vec2& value);
    void RequireHeld(int pointerId, bool held, const char* action) const;

    std::vector<Action> _actions;
    size_t _next = 0;
    // The state the queued actions leave each pointer in.
    std::array<bool, Input::MAX_POINTERS> _held{};
    std::array<glm::vec2, Input::MAX_POINTERS> _positions{};
};

} // namespace engine
