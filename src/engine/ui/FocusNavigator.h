#pragma once

#include <glm/glm.hpp>
#include <vector>

#include "engine/input/Input.h"
#include "engine/render/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace engine {

class Selectable;

// Marks the button on its object as the one Back (Esc, a controller's B) presses while it can take the
// focus; with several, the one drawn on top wins.
class BackButton : public Component {};

// Keyboard and controller focus over the controls of the shown canvases. A control can take the focus
// while it is active, enabled, interactable (canvas groups included) and a touch at its centre would
// reach it, so nothing under a popup's backdrop or switched off by a tutorial is ever focused.
// Next / Previous walk the controls in reading order (rows from the top, each left to right) and wrap;
// Up / Down / Left / Right go to the nearest control on that side, or stay; Submit presses the focused
// control. With nothing focused the first command focuses the first control (Previous: the last).
// While an on-screen joystick is in play (active and reachable), the arrows and Submit steer rather
// than start a focus; Tab still does. A pointer press clears the focus. When the focused control stops
// being able to take it, the focus goes to the first control, unless a joystick is in play; a Submit of
// that frame is dropped rather than pressing the new one.
// A ring is drawn around the focused control.
class FocusNavigator {
public:
    // Just above the canvases.
    static constexpr int OVERLAY_ORDER = 101;
    // Canvas units.
    static constexpr float RING_GAP = 6.0f;
    static constexpr float RING_WIDTH = 8.0f;
    static constexpr Color RING_COLOR{1.0f, 0.86f, 0.19f, 1.0f};
    // A dark edge outside the bright ring, so it reads on light faces too.
    static constexpr Color RING_EDGE_COLOR{0.04f, 0.05f, 0.12f, 0.85f};

    // Adds Draw to the renderer's overlay passes (again after Renderer::Reset).
    static Renderer::OverlayToken Register();
    // Acts on this frame's Input::NavigationCommands and Back; once per frame, after EventSystem::Process.
    static void Process();

    static Selectable* Focused() { return _focused; }
    // False (and the focus unchanged) for a control that cannot take the focus; null clears it.
    static bool SetFocus(Selectable* selectable);
    static bool CanTakeFocus(const Selectable& selectable);
    // The controls that can take the focus now, in reading order.
    static void Candidates(std::vector<Selectable*>& result);
    // Whether an on-screen joystick is active and a touch at its centre reaches it.
    static bool JoystickInPlay();

    // Selectables call it when switched off.
    static void Forget(const Selectable& selectable);
    static void Reset();
    static void Draw(DrawContext& context);

private:
    static void Apply(NavigationCommand command);
    static Selectable* Step(const std::vector<Selectable*>& ordered, int step);
    static Selectable* Nearest(const std::vector<Selectable*>& ordered, const glm::vec2& direction);
    static void PressBackButton();

    static inline Selectable* _focused = nullptr;
    // The focused control went away (switched off): the next frame finds another.
    static inline bool _lost = false;
};

} // namespace engine
