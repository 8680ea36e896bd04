#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/IPointerHandler.h"

namespace engine {

class Image;

// A control that reacts to touches. It is usable while it is enabled, active, Interactable() and every
// canvas group above allows interaction. A control that is not usable still takes the touches that hit
// it (they do not reach what lies below) but does nothing with them; one that stops being usable during
// a press drops the press.
// The look follows the state: by default the target image (the Image on the same object unless set) is
// tinted with the state's colour; derived controls may override DoStateTransition.
class Selectable : public Behaviour, public IPointerHandler {
public:
    enum class SelectionState { Normal, Pressed, Disabled };

    struct ColorBlock {
        Color NormalColor{1.0f, 1.0f, 1.0f, 1.0f};
        Color PressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color DisabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    };

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    // Interactable and allowed by every canvas group above.
    bool IsInteractable() const;
    // Pressed by a pointer that is still over it.
    bool IsPressed() const { return _pressingPointer != NO_POINTER && _pointerOver; }
    SelectionState CurrentSelectionState() const { return _state; }

    Image* TargetGraphic() const { return _targetGraphic; }
    void SetTargetGraphic(Image* target);
    const ColorBlock& Colors() const { return _colors; }
    void SetColors(const ColorBlock& colors);

    // Re-evaluates the state, e.g. after a canvas group above changed.
    void RefreshState();

    // The keyboard or a controller pressed it while it had the focus (FocusNavigator checks that it is
    // usable first). Nothing by default.
    virtual void OnSubmit() {}

    // Every selectable in the loaded scenes, inactive ones too when asked.
    static void FindAll(std::vector<Selectable*>& result, bool includeInactive);

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerMove(const PointerEvent& event, bool over) override;
    void OnPointerUp(const PointerEvent& event, bool over) override;
    void OnPointerCancel(int pointerId) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const CloneMap& map) override;

    // Shows `state`. `instant` is true when the state is being cleared at once (enable, disable).
    virtual void DoStateTransition(SelectionState state, bool instant);
    bool IsPressedBy(int pointerId) const { return _pressingPointer == pointerId; }

private:
    static constexpr int NO_POINTER = -1;

    SelectionState EvaluateState() const;
    void ReleasePress();

    Image* _targetGraphic = nullptr;
    ColorBlock _colors;
    bool _interactable = true;
    int _pressingPointer = NO_POINTER;
    bool _pointerOver = false;
    SelectionState _state = SelectionState::Normal;
};

} // namespace engine
