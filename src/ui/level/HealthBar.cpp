/*
 * Places a bar over a unit and fills it by health. SetViews comes first, since Init colours the
 * fill it was given; Init then records the target, canvas and camera that UpdateHealth uses to
 * move the bar. The position is refreshed nowhere else, so a moving unit needs UpdateHealth even
 * when its health is unchanged.
 */
#include "ui/level/HealthBar.h"

#include <algorithm>
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/ScreenAnchor.h"
#include "utils/Conversions.h"

namespace UI::Core {

void HealthBar::SetViews(engine::Image& fill, engine::Text* hpText, engine::Color enemyColor,
                         engine::Color playerColor) {
    _fill = &fill;
    _hpText = hpText;
    _enemyColor = enemyColor;
    _playerColor = playerColor;
}

float HealthBar::HealthFraction(float health, float maxHealth) {
    // Written so that a NaN maximum fails the test too.
    if (!(maxHealth > 0.0f)) {
        return 0.0f;
    }
    const float fraction = health / maxHealth;
    // A quotient of 150 / 100 is cut to 1, while -5 / 100 and a NaN health both give 0, because
    // NaN > 0 is false.
    return fraction > 0.0f ? std::min(fraction, 1.0f) : 0.0f;
}

void HealthBar::Init(engine::Transform& target, const engine::RectTransform& canvas,
                     const engine::Camera* cam, bool isEnemy) {
    _rect = GetGameObject().GetComponent<engine::RectTransform>();
    _target = &target;
    _canvasRect = &canvas;
    _cam = cam;
    if (_fill != nullptr) {
        _fill->SetColor(isEnemy ? _enemyColor : _playerColor);
    }
    if (_hpText != nullptr) {
        _hpText->GetGameObject().SetActive(false);
    }
}

void HealthBar::UpdateHealth(float health, float maxHealth) {
    if (_rect != nullptr && _target != nullptr && _canvasRect != nullptr && _cam != nullptr) {
        AnchorToWorldPoint(*_rect, *_canvasRect, *_cam, _target->GetPosition(), _offset);
    }
    if (_fill != nullptr) {
        _fill->SetFillAmount(HealthFraction(health, maxHealth));
    }
    if (_hpText != nullptr) {
        _hpText->SetText(std::to_string(Utils::TruncateToInt(health)));
    }
}

// Maps just the two view pointers; the rect, target, canvas and camera are set by Init, so a
// copied bar needs its own Init call.
void HealthBar::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    _fill = map.Map(_fill);
    _hpText = map.Map(_hpText);
}

} // namespace UI::Core
