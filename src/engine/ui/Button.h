#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// Clicks when a pointer that pressed it is released over it while it is usable, or when it is submitted
// with the keyboard focus on it.
class Button : public Selectable {
public:
    Event<> OnClick;
    // Every click of any button, raised just before its OnClick (replays note what was pressed).
    static inline Event<const Button&> AnyClicked;

    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnSubmit() override;
};

} // namespace engine
