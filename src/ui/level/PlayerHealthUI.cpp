/*
 * Draws the player's health from the shared model each frame: first the bar and its text, then the
 * low-health pulse. Refresh and AdvancePulse both read the model for themselves, so neither relies
 * on a value left by the other. The pulse carries its state between frames in _pulsing and
 * _pulseTime, and it runs on unscaled time, so a stopped game clock does not freeze it.
 */
#include "ui/level/PlayerHealthUI.h"

#include <cmath>
#include <numbers>
#include <string>

#include "core/world/UnitsHealthForShowModel.h"
#include "engine/core/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "utils/Conversions.h"

namespace UI::Core {

void PlayerHealthUI::SetPulse(engine::Transform* pulsed, engine::Image* fill, engine::Color normal,
                              engine::Color low) {
    _pulsed = pulsed;
    _fill = fill;
    _normal = normal;
    _low = low;
}

void PlayerHealthUI::Update() {
    Refresh();
    AdvancePulse(engine::Time::UnscaledDeltaTime());
}

void PlayerHealthUI::AdvancePulse(float unscaledSeconds) {
    const auto& health = _healthsModel == nullptr ? Models::UnitsHealthForShowModel::HealthData{}
                                                  : _healthsModel->PlayerHealthData;
    // Zero health does not pulse. With a maximum of 100, health of 30 does and 31 does not.
    const bool low = health.MaxHealth > 0.0f && health.Health > 0.0f &&
                     health.Health <= health.MaxHealth * LOW_HEALTH_FRACTION;
    // _pulsing still holds the previous call's state, so the first call after the pulse ends
    // passes through once and restores scale and colour; later calm calls return here.
    if (!low && !_pulsing) {
        return;
    }
    _pulsing = low;
    _pulseTime = low ? _pulseTime + unscaledSeconds : 0.0f;
    const float angle = _pulseTime * PULSES_PER_SECOND * 2.0f * std::numbers::pi_v<float>;
    // Starts a beat at rest: 0.25 s in, the angle is pi and the phase 1; at 0.5 s it is back to 0.
    _phase = low ? 0.5f - 0.5f * std::cos(angle) : 0.0f;
    if (_pulsed != nullptr) {
        _pulsed->SetLocalScale(glm::vec3(1.0f + PULSE_SCALE * _phase));
    }
    if (_fill != nullptr) {
        // Red between beats, a lighter red at the top of one.
        const engine::Color light = engine::Color::Lerp(_low, {1.0f, 1.0f, 1.0f, 1.0f}, PULSE_LIGHTEN);
        _fill->SetColor(low ? engine::Color::Lerp(_low, light, _phase) : _normal);
    }
}

void PlayerHealthUI::Refresh() {
    if (_healthsModel == nullptr) {
        return;
    }
    const auto& health = _healthsModel->PlayerHealthData;
    if (_slider != nullptr) {
        // No maximum (not yet collected, or a broken preset) reads as empty rather than a full bar.
        _slider->SetValue(health.MaxHealth > 0.0f ? health.Health / health.MaxHealth : 0.0f);
    }
    const std::pair<int32_t, int32_t> numbers{Utils::TruncateToInt(health.Health),
                                              Utils::TruncateToInt(health.MaxHealth)};
    if (_healthText != nullptr && _shown != numbers) {
        _shown = numbers;
        _healthText->SetText(std::to_string(numbers.first) + "/" + std::to_string(numbers.second));
    }
}

} // namespace UI::Core
