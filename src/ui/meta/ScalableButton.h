#pragma once

#include <filesystem>

#include "engine/ui/Button.h"

namespace Services {
class AudioService;
}

namespace UI::Meta {

// A button that shrinks to PRESSED_SCALE while held and clicks once per press, on the press.
class ScalableButton : public engine::Button {
public:
    static constexpr float PRESSED_SCALE = 0.95f;

    bool SoundPlayed() const { return _soundPlayed; }
    // Plays the click of each press; it must outlive the button. Null presses in silence.
    void SetClickSound(Services::AudioService* audio) { _audio = audio; }
    // A grey picture shown while the button is off, in place of the face's own. A tint alone cannot grey
    // a coloured face: a blue face darkened is still blue, and reads as lit.
    void SetDisabledSprite(std::filesystem::path sprite);

protected:
    void DoStateTransition(SelectionState state, bool instant) override;

private:
    void SetScale(float scale);
    void ShowSprite(SelectionState state);

    Services::AudioService* _audio = nullptr;
    bool _soundPlayed = false;
    std::filesystem::path _sprite;
    std::filesystem::path _disabledSprite;
};

} // namespace UI::Meta
