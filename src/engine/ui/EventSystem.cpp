/*
 * Routes pointer events to widgets. Process passes each event to Dispatch, which on a press uses
 * Raycast to find the topmost widget under the pointer and the nearest handler on it or above it.
 * That handler is remembered in `_pressed` and receives the pointer's later moves, release or
 * cancel, wherever the pointer goes. Handlers are held as plain pointers, so they have to be taken
 * out through Forget before they go away.
 */
#include "engine/ui/EventSystem.h"

#include <utility>

#include "engine/ui/CanvasTraversal.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// The sign tells on which side of `a` the vector `b` lies; zero means they are parallel or one has
// no length.
float Cross(const glm::vec2& a, const glm::vec2& b) {
    return a.x * b.y - a.y * b.x;
}

// Inside the (possibly mirrored) parallelogram of the rectangle; an edge-on rectangle is never hit.
bool Contains(const WidgetNode& node, const glm::vec2& canvasPoint) {
    const UiRect& r = node.Rect;
    const glm::vec2 corners[4] = {
        glm::vec2(node.ToCanvas * glm::vec4(r.X, r.Y, 0.0f, 1.0f)),
        glm::vec2(node.ToCanvas * glm::vec4(r.X, r.Y + r.Height, 0.0f, 1.0f)),
        glm::vec2(node.ToCanvas * glm::vec4(r.X + r.Width, r.Y + r.Height, 0.0f, 1.0f)),
        glm::vec2(node.ToCanvas * glm::vec4(r.X + r.Width, r.Y, 0.0f, 1.0f)),
    };
    // Without this test, a rectangle shrunk to a point would give zero for each side and count as
    // hit everywhere.
    if (Cross(corners[1] - corners[0], corners[3] - corners[0]) == 0.0f) {
        return false;
    }
    bool anyPositive = false;
    bool anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        const float side = Cross(corners[(i + 1) % 4] - corners[i], canvasPoint - corners[i]);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    // Inside, the point lies on the same side of the four edges. Mirroring reverses the sign, so
    // either one is accepted; zeros on an edge count as inside.
    return !(anyPositive && anyNegative);
}

bool Enabled(const Component& component) {
    const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
    // A component that is not a Behaviour has no switch and counts as enabled.
    return behaviour == nullptr || behaviour->Enabled();
}

bool TakesTouches(const GameObject& object) {
    for (int i = 0; i < object.ComponentCount(); ++i) {
        const Component& component = object.ComponentAt(i);
        if (!Enabled(component)) {
            continue;
        }
        // For a graphic the raycast flag alone decides, even if it is a handler as well.
        if (const auto* graphic = dynamic_cast<const Graphic*>(&component)) {
            if (graphic->RaycastTarget()) {
                return true;
            }
        } else if (dynamic_cast<const IPointerHandler*>(&component) != nullptr) {
            return true;
        }
    }
    return false;
}

} // namespace

void EventSystem::Process() {
    for (const PointerEvent& event : Input::PointerEvents()) {
        Dispatch(event);
    }
}

EventSystem::RaycastResult EventSystem::Raycast(const glm::vec2& screenPoint) {
    GameObject* top = nullptr;
    CanvasTraversal::Visit([&](const WidgetNode& node) {
        if (node.BlocksRaycasts && TakesTouches(*node.Object) &&
            Contains(node, screenPoint / node.RootCanvas->ScaleFactor())) {
            // Later nodes are drawn on top, so the last hit replaces earlier ones.
            top = node.Object;
        }
    });
    // The top widget hides what is beneath it even when no handler is found; the search goes to
    // its ancestors, not to widgets behind it.
    return {top, top == nullptr ? nullptr : HandlerAbove(*top)};
}

void EventSystem::Forget(const IPointerHandler& handler) {
    for (IPointerHandler*& pressed : _pressed) {
        if (pressed == &handler) {
            pressed = nullptr;
        }
    }
}

void EventSystem::Reset() {
    _pressed.fill(nullptr);
}

void EventSystem::Dispatch(const PointerEvent& event) {
    // A reference to the slot, so assignments below update the table. The id is used directly as
    // an index and must lie within it.
    IPointerHandler*& pressed = _pressed[static_cast<size_t>(event.PointerId)];
    switch (event.Kind) {
    case PointerEvent::Type::Down:
        // Stored before the call, so a handler that is forgotten during OnPointerDown is cleared
        // from the slot.
        pressed = Raycast(event.Position).Handler;
        if (pressed != nullptr) {
            pressed->OnPointerDown(event);
        }
        break;
    case PointerEvent::Type::Move:
        if (pressed != nullptr) {
            // The handler gets moves outside its area too; the flag tells whether a press here
            // would still reach it.
            pressed->OnPointerMove(event, Raycast(event.Position).Handler == pressed);
        }
        break;
    case PointerEvent::Type::Up:
        // The slot is emptied before the handler runs, so the press is already over whatever the
        // handler does.
        if (IPointerHandler* handler = std::exchange(pressed, nullptr)) {
            handler->OnPointerUp(event, Raycast(event.Position).Handler == handler);
        }
        break;
    case PointerEvent::Type::Cancel:
        if (IPointerHandler* handler = std::exchange(pressed, nullptr)) {
            handler->OnPointerCancel(event.PointerId);
        }
        break;
    }
}

IPointerHandler* EventSystem::HandlerAbove(GameObject& object) {
    for (Transform* t = &object.GetTransform(); t != nullptr; t = t->GetParent()) {
        GameObject& candidate = t->GetGameObject();
        for (int i = 0; i < candidate.ComponentCount(); ++i) {
            Component& component = candidate.ComponentAt(i);
            auto* handler = dynamic_cast<IPointerHandler*>(&component);
            // A disabled handler is passed over and the search continues upwards.
            if (handler != nullptr && Enabled(component)) {
                return handler;
            }
        }
    }
    return nullptr;
}

} // namespace engine
