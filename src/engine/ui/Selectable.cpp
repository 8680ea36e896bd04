/*
 * Turns pointer events and changes of usability into one of three states and tints the target
 * image to match. The pointer handlers update the press fields and then call RefreshState, which
 * works out the state afresh through EvaluateState and repaints only when it differs from the
 * stored _state. Enabling, disabling and the setters for image and colours skip that comparison
 * and repaint at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"

namespace engine {
namespace {

constexpr Color NO_TINT{1.0f, 1.0f, 1.0f, 1.0f};

} // namespace

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    RefreshState();
}

bool Selectable::IsInteractable() const {
    return _interactable && CanvasGroup::AllowsInteraction(GetGameObject());
}

void Selectable::SetTargetGraphic(Image* target) {
    if (_targetGraphic != nullptr) {
        // The old image would otherwise keep the tint of the last state, such as the pressed grey,
        // after the control lets go of it.
        _targetGraphic->SetTintColor(NO_TINT);
    }
    _targetGraphic = target;
    DoStateTransition(_state, true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    _colors = colors;
    DoStateTransition(_state, true);
}

void Selectable::RefreshState() {
    // Changes made while the control is off are not lost: OnEnable evaluates the state anew.
    if (!IsActiveAndEnabled()) {
        return;
    }
    if (!IsInteractable()) {
        // A press that loses its control mid-way must not click once the control is back.
        ReleasePress();
    }
    const SelectionState state = EvaluateState();
    if (state != _state) {
        _state = state;
        DoStateTransition(state, false);
    }
}

void Selectable::FindAll(std::vector<Selectable*>& result, bool includeInactive) {
    for (const Scene* scene : SceneManager::LoadedScenes()) {
        for (const GameObject* root : scene->RootObjects()) {
            root->GetComponentsInChildren<Selectable>(result, includeInactive);
        }
    }
}

void Selectable::OnPointerDown(const PointerEvent& event) {
    // The first pointer owns the press. While pointer 0 holds it, a touch by pointer 1 is ignored
    // here, and its later move or release fails IsPressedBy.
    if (_pressingPointer != NO_POINTER || !IsInteractable()) {
        return;
    }
    _pressingPointer = event.PointerId;
    _pointerOver = true;
    RefreshState();
}

void Selectable::OnPointerMove(const PointerEvent& event, bool over) {
    if (IsPressedBy(event.PointerId)) {
        // Sliding off shows Normal but keeps the pointer id, so sliding back on shows Pressed
        // again without a new touch.
        _pointerOver = over;
        RefreshState();
    }
}

void Selectable::OnPointerUp(const PointerEvent& event, bool /*over*/) {
    if (IsPressedBy(event.PointerId)) {
        ReleasePress();
        RefreshState();
    }
}

void Selectable::OnPointerCancel(int pointerId) {
    if (IsPressedBy(pointerId)) {
        ReleasePress();
        RefreshState();
    }
}

void Selectable::Awake() {
    // An image set before Awake wins over the one on the same object.
    if (_targetGraphic == nullptr) {
        _targetGraphic = GetGameObject().GetComponent<Image>();
    }
}

void Selectable::OnEnable() {
    ReleasePress();
    _state = EvaluateState();
    DoStateTransition(_state, true);
}

void Selectable::OnDisable() {
    EventSystem::Forget(*this);
    FocusNavigator::Forget(*this);
    ReleasePress();
    _state = SelectionState::Normal;
    DoStateTransition(_state, true);
}

void Selectable::RemapReferences(const CloneMap& map) {
    _targetGraphic = map.Map(_targetGraphic);
}

void Selectable::DoStateTransition(SelectionState state, bool /*instant*/) {
    if (_targetGraphic == nullptr) {
        return;
    }
    switch (state) {
    case SelectionState::Normal:
        _targetGraphic->SetTintColor(_colors.NormalColor);
        break;
    case SelectionState::Pressed:
        _targetGraphic->SetTintColor(_colors.PressedColor);
        break;
    case SelectionState::Disabled:
        _targetGraphic->SetTintColor(_colors.DisabledColor);
        break;
    }
}

Selectable::SelectionState Selectable::EvaluateState() const {
    // Tested before the press, so an unusable control shows Disabled even if a pointer is still
    // recorded.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::ReleasePress() {
    _pressingPointer = NO_POINTER;
    _pointerOver = false;
}

} // namespace engine
