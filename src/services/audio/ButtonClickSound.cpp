#include "services/audio/ButtonClickSound.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/audio/AudioService.h"

namespace Services {

ButtonClickSound::ButtonClickSound(const ButtonClickSound& other) : engine::Behaviour(other) {}

void ButtonClickSound::Awake() {
    _button = GetGameObject().GetComponent<engine::Button>();
    if (_button == nullptr) {
        engine::Log::Error("ButtonClickSound: object '" + GetGameObject().Name() + "' has no button");
        return;
    }
    _subscription = _button->OnClick.Add([] {
        if (AudioService* audio = AudioService::Instance()) {
            audio->PlayButtonClick();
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
