/*
 * Polls the stick each frame and rescales the alpha of its two images when the wanted opacity
 * changes.
 */
#include "ui/level/JoystickIdleFade.h"

#include <glm/geometric.hpp>

#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"

namespace UI::Core {

void JoystickIdleFade::SetViews(const engine::Joystick* joystick, engine::Image* base,
                                engine::Image* handle) {
    _joystick = joystick;
    _base = base;
    _handle = handle;
    if (_base != nullptr) {
        _baseColor = _base->GetColor();
    }
    if (_handle != nullptr) {
        _handleColor = _handle->GetColor();
    }
    // No opacity passed to Show equals -1, so the next call applies its colours even to newly set
    // images.
    _shown = -1.0f;
}

bool JoystickIdleFade::Steering(const engine::Joystick& joystick) {
    return joystick.IsTouched() || glm::dot(joystick.Direction(), joystick.Direction()) > 0.0f;
}

void JoystickIdleFade::Update() {
    if (_joystick != nullptr) {
        Show(Steering(*_joystick) ? 1.0f : IDLE_OPACITY);
    }
}

void JoystickIdleFade::Show(float opacity) {
    if (opacity == _shown) {
        return;
    }
    _shown = opacity;
    for (auto [image, color] : {std::pair{_base, _baseColor}, std::pair{_handle, _handleColor}}) {
        if (image != nullptr) {
            // The colour is a loop copy, so the stored one keeps its full alpha: 0.8 becomes 0.32
            // at rest and 0.8 again when steering.
            color.a *= opacity;
            image->SetColor(color);
        }
    }
}

} // namespace UI::Core
