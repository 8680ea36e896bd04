/*
 * Animates one floating number: SetData starts it, Add prolongs it, and Update advances it and
 * pins it to its world point on the canvas. _time counts down to the end, while _age counts up
 * from the first hit and closes the merge window. When _time runs out the view raises Hided and
 * stays idle until the next SetData.
 */
#include "ui/level/DamageUIView.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/ScreenAnchor.h"
#include "utils/Conversions.h"

namespace UI::Core {

// The copied pointers still name the original's texts until RemapReferences replaces them through
// the clone map.
DamageUIView::DamageUIView(const DamageUIView& other)
    : engine::Behaviour(other), _damageText(other._damageText), _outlineText(other._outlineText) {}

void DamageUIView::SetViews(engine::Text& text, engine::Text* outline) {
    _damageText = &text;
    _outlineText = outline;
}

std::string DamageUIView::TextOf(float value) {
    return std::to_string(Utils::TruncateToInt(value));
}

const std::string& DamageUIView::ShownText() const {
    // Static, so the returned reference stays valid when no text is set.
    static const std::string none;
    return _damageText == nullptr ? none : _damageText->GetText();
}

void DamageUIView::ShowValue() {
    const std::string text = TextOf(_value);
    if (_damageText != nullptr) {
        _damageText->SetText(text);
    }
    if (_outlineText != nullptr) {
        _outlineText->SetText(text);
    }
}

float DamageUIView::Scale() const {
    // At the full _pop of 0.15 a normal number is 1.0 + 0.3 = 1.3 and a critical one 1.7; at zero
    // they are back to 1.0 and 1.4.
    return (_critical ? CRITICAL_SCALE : 1.0f) + POP_SCALE * (_pop / POP_SECONDS);
}

void DamageUIView::Add(float value, bool critical) {
    _value += value;
    _critical = _critical || critical;
    ShowValue();
    // The display time restarts but _age does not, so a stream of hits cannot stretch the merge
    // window.
    _time = LIFETIME;
    _offset = START_OFFSET;
    _alpha = 1.0f;
    _pop = POP_SECONDS;
    ApplyAlpha();
    GetTransform().SetLocalScale(glm::vec3(Scale()));
}

void DamageUIView::SetData(float value, const glm::vec3& position, bool critical) {
    _value = value;
    _critical = critical;
    ShowValue();
    _position = position;
    // Rectangle and canvas are looked up once and kept, so the view must stay under the same
    // parent.
    if (_rect == nullptr) {
        _rect = GetGameObject().GetComponent<engine::RectTransform>();
        const engine::Transform* parent = GetTransform().GetParent();
        _canvas = parent == nullptr ? nullptr : parent->GetGameObject().GetComponent<engine::RectTransform>();
    }
    // The main camera belongs to the arena scene, which may have been reloaded since the last number.
    _cam = engine::Camera::Main();
    _offset = START_OFFSET;
    _alpha = 1.0f;
    _time = LIFETIME;
    _age = 0.0f;
    _pop = 0.0f;
    _showing = true;
    GetTransform().SetLocalScale(glm::vec3(Scale()));
    ApplyAlpha();
    Anchor();
}

void DamageUIView::Advance(float deltaTime) {
    if (!_showing) {
        return;
    }
    _time -= deltaTime;
    _age += deltaTime;
    if (_pop > 0.0f) {
        // Stops at zero, so a long frame cannot shrink the number below its base scale.
        _pop = _pop > deltaTime ? _pop - deltaTime : 0.0f;
        GetTransform().SetLocalScale(glm::vec3(Scale()));
    }
    // With a lifetime of 1.5 and FADE at 1.0 the number holds for about 0.5 s first. Alpha then
    // drops by one per second, which fits a FADE of 1.0; another value would need another rate.
    if (_time < FADE) {
        _offset.y += deltaTime * RISE_PER_SECOND;
        _alpha -= deltaTime;
        ApplyAlpha();
    }
    if (_time <= 0.0f) {
        // Cleared before the event, because the listener may hand the view back to the pool.
        // Update also tests it right after Advance and skips anchoring a finished number.
        _showing = false;
        Hided.Invoke(*this);
    }
}

void DamageUIView::Update() {
    Advance(engine::Time::DeltaTime());
    if (_showing) {
        Anchor();
    }
}

void DamageUIView::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    _damageText = map.Map(_damageText);
    _outlineText = map.Map(_outlineText);
}

void DamageUIView::ApplyAlpha() {
    // Whole frames are subtracted from _alpha, so it can end slightly below zero; only the drawn
    // value is clamped.
    const float alpha = _alpha < 0.0f ? 0.0f : _alpha;
    if (_damageText != nullptr) {
        engine::Color color = _critical ? CRITICAL_COLOR : NORMAL_COLOR;
        color.a = alpha;
        _damageText->SetColor(color);
    }
    if (_outlineText != nullptr) {
        // The outline keeps its own colour and takes only the alpha.
        engine::Color color = _outlineText->GetColor();
        color.a = alpha;
        _outlineText->SetColor(color);
    }
}

void DamageUIView::Anchor() {
    // Without a rectangle, canvas or camera the number is left where it was.
    if (_rect != nullptr && _canvas != nullptr && _cam != nullptr) {
        AnchorToWorldPoint(*_rect, *_canvas, *_cam, _position, _offset);
    }
}

} // namespace UI::Core
