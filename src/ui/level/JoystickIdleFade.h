#pragma once

#include "engine/render/Color.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Joystick;
} // namespace engine

namespace UI::Core {

// Keeps the resting joystick faint, so the enemies under it stay in view: its base and handle show at
// IDLE_OPACITY of their own opacity while nothing steers, and in full while a finger, the keyboard or a
// controller does.
class JoystickIdleFade : public engine::Behaviour {
public:
    static constexpr float IDLE_OPACITY = 0.4f;

    // The images keep the colours they have now as their full look; any may be null.
    void SetViews(const engine::Joystick* joystick, engine::Image* base, engine::Image* handle);

    // Whether the stick shows in full now.
    static bool Steering(const engine::Joystick& joystick);

protected:
    void Update() override;

private:
    void Show(float opacity);

    const engine::Joystick* _joystick = nullptr;
    engine::Image* _base = nullptr;
    engine::Image* _handle = nullptr;
    engine::Color _baseColor;
    engine::Color _handleColor;
    float _shown = -1.0f;
};

} // namespace UI::Core
