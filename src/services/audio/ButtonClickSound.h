#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace Services {

class AudioService;

// Put on a button the composition does not reach: each click plays the click sound of the audio
// service the scene builder hands it; without one the button is silent.
class ButtonClickSound : public engine::Behaviour {
public:
    ButtonClickSound() = default;
    // A copy subscribes its own object's button when it wakes, in place of the original's listener the
    // copied button carries.
    ButtonClickSound(const ButtonClickSound& other);
    ButtonClickSound& operator=(const ButtonClickSound&) = delete;
    ~ButtonClickSound() override = default;

    // The service must outlive the object; null silences it.
    void SetAudio(AudioService* audio) { _audio = audio; }

protected:
    // Logs an error when the object has no button.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Button* _button = nullptr;
    AudioService* _audio = nullptr;
    engine::Event<>::Token _subscription = 0;
};

} // namespace Services
