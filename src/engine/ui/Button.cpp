/*
 * Raises click events from pointer releases and submits, reading the pressed state before the base
 * class handles the release and usability after it.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnPointerUp(const PointerEvent& event, bool over) {
    const bool clicked = over && IsPressedBy(event.PointerId);
    Selectable::OnPointerUp(event, over);
    if (clicked && IsInteractable() && IsActiveAndEnabled()) {
        AnyClicked.Invoke(*this);
        OnClick.Invoke();
    }
}

void Button::OnSubmit() {
    if (IsInteractable() && IsActiveAndEnabled()) {
        OnClick.Invoke();
    }
}

} // namespace engine
