/*
 * Turns drops in the player's health into a screen flash and a camera shake. Advance runs the
 * timers down and compares the health with the last reading; OnHit then restarts the effects.
 * FlashAlpha and ShakeOffset derive the current strength from the time left, and Update applies
 * both after Advance, so a hit shows in the frame that notices it.
 */
#include "ui/level/PlayerHurtUI.h"

#include <algorithm>
#include <cmath>

#include "core/world/UnitsHealthForShowModel.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"

namespace UI::Core {
namespace {

// Two unrelated frequencies (radians per second), so the shake wanders rather than swings on a line.
constexpr float SHAKE_X_FREQUENCY = 53.0f;
constexpr float SHAKE_Y_FREQUENCY = 41.0f;
constexpr float MAX_SHAKE_SCALE = 2.0f;

} // namespace

float PlayerHurtUI::FlashFor(float fraction) {
    // Written as a negation so that a NaN fraction also gives no flash.
    if (!(fraction > 0.0f)) {
        return 0.0f;
    }
    const float t = std::min(fraction / FULL_FLASH_FRACTION, 1.0f);
    // A hit of 0.1 of the maximum gives t = 0.5 and an opacity of 0.3 + 0.7 * 0.5 = 0.65.
    return MIN_FLASH + (1.0f - MIN_FLASH) * t;
}

float PlayerHurtUI::FlashAlpha() const {
    return _flashLeft <= 0.0f ? 0.0f : _flash * (_flashLeft / FLASH_SECONDS);
}

glm::vec2 PlayerHurtUI::ShakeOffset() const {
    if (_shakeLeft <= 0.0f) {
        return {0.0f, 0.0f};
    }
    const float left = _shakeLeft / SHAKE_SECONDS;
    const float amplitude = _shakeAmplitude * left;
    return {amplitude * std::sin(_shakeLeft * SHAKE_X_FREQUENCY),
            amplitude * std::cos(_shakeLeft * SHAKE_Y_FREQUENCY)};
}

void PlayerHurtUI::Advance(float unscaledSeconds) {
    // The timers run down before the hit check, so a hit found below starts with its full time.
    _flashLeft = std::max(0.0f, _flashLeft - unscaledSeconds);
    _shakeLeft = std::max(0.0f, _shakeLeft - unscaledSeconds);
    if (_healthsModel == nullptr) {
        return;
    }
    const auto& player = _healthsModel->PlayerHealthData;
    // Before the player's first values there is nothing to compare with.
    if (player.MaxHealth > 0.0f) {
        // The starting value of -1 marks that nothing was read yet, so the first reading is never
        // a hit.
        if (_lastHealth >= 0.0f && player.Health < _lastHealth) {
            OnHit((_lastHealth - player.Health) / player.MaxHealth);
        }
        _lastHealth = player.Health;
    }
}

void PlayerHurtUI::OnHit(float fraction) {
    // A hit during a flash never dims it.
    _flash = std::max(FlashFor(fraction), FlashAlpha());
    // Reset only after FlashAlpha() above has used the old time left; otherwise it would return
    // the old flash at full strength.
    _flashLeft = FLASH_SECONDS;
    if (fraction >= BIG_HIT_FRACTION) {
        // A hit of 0.12 scales by 1.5 to 0.27 units; from 0.16 up the cap holds it at 0.36.
        _shakeAmplitude = SHAKE_AMPLITUDE * std::min(fraction / BIG_HIT_FRACTION, MAX_SHAKE_SCALE);
        _shakeLeft = SHAKE_SECONDS;
    }
}

void PlayerHurtUI::Update() {
    Advance(engine::Time::UnscaledDeltaTime());
    ShowFlash();
    ApplyShake();
}

void PlayerHurtUI::ShowFlash() {
    const float alpha = FlashAlpha();
    if (_edges == nullptr || alpha == _shownFlash) {
        return;
    }
    _shownFlash = alpha;
    engine::Color color = _edges->GetColor();
    color.a = alpha;
    _edges->SetColor(color);
    _edges->SetEnabled(alpha > 0.0f);
}

void PlayerHurtUI::ApplyShake() {
    const glm::vec2 shake = ShakeOffset();
    const bool shaken = _applied != glm::vec3(0.0f);
    // When a shake has just ended, shaken is still true, so one more pass takes the last offset
    // off and clears _applied.
    if (!shaken && shake == glm::vec2(0.0f)) {
        return;
    }
    engine::Camera* camera = engine::Camera::Main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform& transform = camera->GetTransform();
    glm::vec3 position = transform.GetPosition();
    // The follow puts the camera back every frame it runs; where it has not, the last offset comes off.
    if (shaken && position == _shakenPosition) {
        position -= _applied;
    }
    _applied = transform.Right() * shake.x + transform.Up() * shake.y;
    _shakenPosition = position + _applied;
    transform.SetPosition(_shakenPosition);
}

} // namespace UI::Core
