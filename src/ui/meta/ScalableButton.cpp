/*
 * Adds a shrink, a click sound and an optional disabled picture to the button's state changes. The
 * base class drives it through DoStateTransition; _soundPlayed links one call to the next, so a
 * press reported repeatedly clicks once.
 */
#include "ui/meta/ScalableButton.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "services/audio/AudioService.h"

namespace UI::Meta {

void ScalableButton::DoStateTransition(SelectionState state, bool instant) {
    // The face still darkens when pressed and greys when disabled.
    engine::Button::DoStateTransition(state, instant);
    // Comes before the early returns, so the picture is right even after an instant change or on
    // an inactive object.
    ShowSprite(state);
    if (instant) {
        SetScale(1.0f);
        _soundPlayed = false;
        return;
    }
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    // Leaving the pressed state restores the size and arms the sound for the next press.
    if (state != SelectionState::Pressed) {
        SetScale(1.0f);
        _soundPlayed = false;
        return;
    }
    SetScale(PRESSED_SCALE);
    if (!_soundPlayed) {
        if (_audio != nullptr) {
            _audio->PlayButtonClick();
        }
        // Set even without an audio service, so it marks a press as handled rather than a sound as
        // heard.
        _soundPlayed = true;
    }
}

void ScalableButton::SetDisabledSprite(std::filesystem::path sprite) {
    // The face's own picture is saved only while no disabled one is set. On a later call the face
    // may be showing the disabled picture, which would then be saved as the normal one.
    if (engine::Image* face = TargetGraphic(); face != nullptr && _disabledSprite.empty()) {
        _sprite = face->Sprite();
    }
    _disabledSprite = std::move(sprite);
    ShowSprite(CurrentSelectionState());
}

void ScalableButton::ShowSprite(SelectionState state) {
    engine::Image* face = TargetGraphic();
    // Without a disabled picture the face is left alone, since _sprite has not been saved and
    // would be empty.
    if (face != nullptr && !_disabledSprite.empty()) {
        face->SetSprite(state == SelectionState::Disabled ? _disabledSprite : _sprite);
    }
}

void ScalableButton::SetScale(float scale) {
    GetTransform().SetLocalScale({scale, scale, scale});
}

} // namespace UI::Meta
