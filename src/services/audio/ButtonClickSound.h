#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Button;
}

namespace Services {

// Put on a button the composition does not reach: each click plays the click sound of the live audio
// service. The service is looked up at the click, so a button built before the service still sounds.
class ButtonClickSound : public engine::Behaviour {
public:
    ButtonClickSound() = default;
    // A copy subscribes its own object's button when it wakes.
    ButtonClickSound(const ButtonClickSound& other);
    ButtonClickSound& operator=(const ButtonClickSound&) = delete;
    ~ButtonClickSound() override = default;

protected:
    // Logs an error when the object has no button.
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Button* _button = nullptr;
    engine::Event<>::Token _subscription = 0;
};

} // namespace Services
