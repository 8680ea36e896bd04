#pragma once

#include <array>
#include <glm/glm.hpp>

#include "engine/input/Input.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class GameObject;

// Routes touches to widgets. A touch hits the topmost widget under it (see CanvasTraversal for the
// order) among the active ones that take touches: enabled images or texts marked as raycast targets,
// and enabled pointer handlers (buttons, the joystick) in their own rectangle, outside canvas groups
// that do not block raycasts. The hit widget, or the nearest object above it with an enabled handler,
// takes the press; the pointer's later events go to that handler until it is released. A hit without
// a handler just stops the touch there.
class EventSystem {
public:
    struct RaycastResult {
        GameObject* Object = nullptr;
        IPointerHandler* Handler = nullptr;
    };

    // Sends this frame's Input::PointerEvents to widgets; call once per frame, after the input poll.
    static void Process();
    // Screen pixels, origin at the bottom left.
    static RaycastResult Raycast(const glm::vec2& screenPoint);
    // Drops every pointer's reference to `handler`; handlers call it when switched off.
    static void Forget(const IPointerHandler& handler);
    static void Reset();

private:
    static void Dispatch(const PointerEvent& event);
    static IPointerHandler* HandlerAbove(GameObject& object);

    static inline std::array<IPointerHandler*, Input::MAX_POINTERS> _pressed{};
};

} // namespace engine
