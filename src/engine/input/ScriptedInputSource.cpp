/*
 * Plays a script of input actions into Input, one frame per Poll. The public methods append to
 * _actions, and Poll walks that list with _next until it meets a frame break or the end. Alongside
 * the list, _held and _positions follow the script as it is written, not as it is played, so a
 * wrong sequence throws at the call that queues it.
 */
#include "engine/input/ScriptedInputSource.h"

#include <stdexcept>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void ScriptedInputSource::Press(const glm::vec2& screenPoint, int pointerId) {
    // Checked before queuing, since Queue indexes the pointer arrays without a range check of its
    // own.
    RequireHeld(pointerId, false, "press");
    Queue(ActionType::Press, pointerId, screenPoint);
}

void ScriptedInputSource::Drag(const glm::vec2& screenPoint, int pointerId) {
    RequireHeld(pointerId, true, "drag");
    Queue(ActionType::Drag, pointerId, screenPoint);
}

void ScriptedInputSource::Release(int pointerId) {
    RequireHeld(pointerId, true, "release");
    // This is the position the script will have reached by then, even if none of it has been
    // played yet.
    Queue(ActionType::Release, pointerId, _positions[static_cast<size_t>(pointerId)]);
}

void ScriptedInputSource::ClickButton(const Button& button, int pointerId) {
    const auto* rect = button.GetGameObject().GetComponent<RectTransform>();
    if (rect == nullptr) {
        throw std::invalid_argument("ClickButton: button '" + button.GetGameObject().Name() +
                                    "' has no RectTransform");
    }
    // The centre is taken now, so a button that moves before the press is played is not followed.
    // Actions queued after this call share the frame of the release until the next NextFrame().
    Press(rect->GetScreenRect().Center(), pointerId);
    NextFrame();
    Release(pointerId);
}

void ScriptedInputSource::SetKeyboardAxis(const glm::vec2& axis) {
    Queue(ActionType::KeyboardAxis, 0, axis);
}

void ScriptedInputSource::SetControllerStick(const glm::vec2& stick) {
    Queue(ActionType::ControllerStick, 0, stick);
}

void ScriptedInputSource::PressBack() {
    Queue(ActionType::Back, 0, glm::vec2(0.0f));
}

void ScriptedInputSource::PressPause() {
    Queue(ActionType::Pause, 0, glm::vec2(0.0f));
}

void ScriptedInputSource::Navigate(NavigationCommand command) {
    Queue(ActionType::Navigate, 0, glm::vec2(0.0f));
    // Queue takes no command, so the action just added holds the default Submit until it is
    // overwritten here.
    _actions.back().command = command;
}

void ScriptedInputSource::NextFrame() {
    Queue(ActionType::FrameBreak, 0, glm::vec2(0.0f));
}

void ScriptedInputSource::Poll() {
    bool frameEnded = false;
    // A break is consumed by the frame it ends. With Press, FrameBreak, Release queued, the first
    // Poll plays the press and leaves _next at 2; the second plays the release and empties the
    // list.
    while (!frameEnded && _next < _actions.size()) {
        const Action& action = _actions[_next++];
        switch (action.type) {
        case ActionType::Press:
            Input::PressPointer(action.pointerId, action.value);
            break;
        case ActionType::Drag:
            Input::MovePointer(action.pointerId, action.value);
            break;
        case ActionType::Release:
            Input::ReleasePointer(action.pointerId, action.value);
            break;
        case ActionType::KeyboardAxis:
            Input::SetKeyboardAxis(action.value);
            break;
        case ActionType::ControllerStick:
            Input::SetControllerStick(action.value);
            break;
        case ActionType::Back:
            Input::RequestBack();
            break;
        case ActionType::Pause:
            Input::RequestPause();
            break;
        case ActionType::Navigate:
            Input::RequestNavigation(action.command);
            break;
        case ActionType::FrameBreak:
            frameEnded = true;
            break;
        }
    }
    // Emptied only once everything is played; until then played actions stay in place so that
    // _next remains a valid index.
    if (_next == _actions.size()) {
        _actions.clear();
        _next = 0;
    }
}

void ScriptedInputSource::Queue(ActionType type, int pointerId, const glm::vec2& value) {
    _actions.push_back({type, pointerId, value});
    if (type == ActionType::Press || type == ActionType::Drag) {
        _positions[static_cast<size_t>(pointerId)] = value;
    }
    // Drags leave the flag alone, as RequireHeld has already made sure the pointer is down.
    if (type == ActionType::Press || type == ActionType::Release) {
        _held[static_cast<size_t>(pointerId)] = type == ActionType::Press;
    }
}

// `held` is the state the action needs the pointer to be in: false for a press, true for a drag or
// release. The range check comes first because the id then indexes _held.
void ScriptedInputSource::RequireHeld(int pointerId, bool held, const char* action) const {
    if (pointerId < 0 || pointerId >= Input::MAX_POINTERS) {
        throw std::out_of_range("pointerId " + std::to_string(pointerId) + " is outside [0, " +
                                std::to_string(Input::MAX_POINTERS) + ")");
    }
    if (_held[static_cast<size_t>(pointerId)] != held) {
        throw std::logic_error(std::string("scripted ") + action + " of pointer " +
                               std::to_string(pointerId) +
                               (held ? ", which is not down" : ", which is already down"));
    }
}

} // namespace engine
