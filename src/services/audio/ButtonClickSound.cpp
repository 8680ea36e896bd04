/*
 * Listens to its object's button from waking until destruction and forwards each click to the
 * audio service, if one is set.
 */
#include "services/audio/ButtonClickSound.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioService.h"

namespace Services {

// _button stays null, so a copy destroyed before it wakes removes nothing.
ButtonClickSound::ButtonClickSound(const ButtonClickSound& other)
    : engine::Behaviour(other), _audio(other._audio), _subscription(other._subscription) {}

void ButtonClickSound::Awake() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (_button == nullptr) {
        engine::Log::Error("ButtonClickSound: object '" + GetGameObject().Name() + "' has no button");
        return;
    }
    // A copied button holds the original's listener too; the copy clicks through its own only.
    _button->OnClick.Remove(_subscription);
    // The lambda reads _audio at click time, so a SetAudio after Awake still takes effect.
    _subscription = _button->OnClick.Add([this] {
        if (_audio != nullptr) {
            _audio->PlayButtonClick();
        }
    });
}

void ButtonClickSound::OnDestroy() {
    if (_button != nullptr) {
        _button->OnClick.Remove(_subscription);
        _button = nullptr;
    }
}

} // namespace Services
