/*
 * Turns one finger's drag, or keyboard and controller input while no finger is down, into a
 * direction at most 1 long, and moves two visuals to match. A press stores the pointer id and its
 * origin, moves of that pointer set the deflection, and its release or cancel clears the pointer
 * and deflection and puts the visuals back at rest. Setters that affect the resting look place the
 * visuals again only while untouched, so a drag in progress is not disturbed.
 */
#include "engine/ui/Joystick.h"

#include <stdexcept>
#include <string>

#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Shorter vectors pass unchanged, so a half push stays a half push and a zero vector is never
// divided by its length. (3, 4) has length 5 and becomes (0.6, 0.8).
glm::vec2 CapLength(const glm::vec2& vector) {
    const float length = glm::length(vector);
    return length > 1.0f ? vector / length : vector;
}

} // namespace

glm::vec2 Joystick::Direction() const {
    if (!IsActiveAndEnabled()) {
        return glm::vec2(0.0f);
    }
    // The dead zone applies only to this result; the handle is drawn from the raw deflection.
    return WithDeadZone(IsTouched() ? _deflection : UntouchedDeflection());
}

void Joystick::SetRestPoint(std::optional<glm::vec2> fraction) {
    // Written as a negated range test so that not-a-number fails too. Throwing before the
    // assignment keeps the old rest point.
    if (fraction &&
        !(fraction->x >= 0.0f && fraction->x <= 1.0f && fraction->y >= 0.0f && fraction->y <= 1.0f)) {
        throw std::out_of_range("Joystick rest point (" + std::to_string(fraction->x) + ", " +
                                std::to_string(fraction->y) + ") is outside [0, 1] x [0, 1]");
    }
    _restPoint = fraction;
    if (!IsTouched()) {
        PlaceAtRest();
    }
}

void Joystick::SetLeftHanded(bool leftHanded) {
    _leftHanded = leftHanded;
    if (!IsTouched()) {
        PlaceAtRest();
    }
}

std::optional<glm::vec2> Joystick::RestCanvasPoint() const {
    const auto* rect = GetGameObject().GetComponent<RectTransform>();
    if (!_restPoint || rect == nullptr) {
        return std::nullopt;
    }
    const UiRect area = rect->GetWorldRect();
    // With an area starting at 100 and 400 wide, a fraction of 0.25 rests at 200, or at 400 when
    // left-handed.
    const float x = _leftHanded ? 1.0f - _restPoint->x : _restPoint->x;
    return glm::vec2(area.X + x * area.Width, area.Y + _restPoint->y * area.Height);
}

void Joystick::SetHandleRange(float range) {
    // OnPointerMove divides by the range, so zero must not get in; the negated test also rejects
    // not-a-number.
    if (!(range > 0.0f)) {
        throw std::invalid_argument("Joystick handle range must be positive, got " + std::to_string(range));
    }
    _handleRange = range;
}

void Joystick::SetDeadZone(float deadZone) {
    if (!(deadZone >= 0.0f && deadZone < 1.0f)) {
        throw std::out_of_range("deadZone " + std::to_string(deadZone) + " is outside [0, 1)");
    }
    _deadZone = deadZone;
}

void Joystick::SetBase(RectTransform* base) {
    CheckVisual(base, "base");
    _base = base;
    if (!IsTouched()) {
        PlaceAtRest();
    }
}

void Joystick::SetHandle(RectTransform* handle) {
    CheckVisual(handle, "handle");
    _handle = handle;
    if (!IsTouched()) {
        PlaceAtRest();
    }
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    // The first finger keeps the stick; a second press must not move the origin under it.
    if (IsTouched()) {
        return;
    }
    _pointer = event.PointerId;
    _origin = ToCanvas(event.Position);
    _deflection = glm::vec2(0.0f);
    // Without a rest point the visuals are hidden until this press.
    ShowVisuals(true);
    if (_base != nullptr) {
        _base->SetCanvasPosition(_origin);
    }
    if (_handle != nullptr) {
        _handle->SetCanvasPosition(_origin);
    }
}

void Joystick::OnPointerMove(const PointerEvent& event, bool /*over*/) {
    if (event.PointerId != _pointer) {
        return;
    }
    // With a range of 100, a drag of 50 units right gives (0.5, 0), while 150 gives (1.5, 0),
    // capped to (1, 0), so the handle stops 100 units from the origin.
    _deflection = CapLength((ToCanvas(event.Position) - _origin) / _handleRange);
    if (_handle != nullptr) {
        _handle->SetCanvasPosition(_origin + _deflection * _handleRange);
    }
}

void Joystick::OnPointerUp(const PointerEvent& event, bool /*over*/) {
    if (event.PointerId == _pointer) {
        ReleaseTouch();
    }
}

void Joystick::OnPointerCancel(int pointerId) {
    if (pointerId == _pointer) {
        ReleaseTouch();
    }
}

void Joystick::OnEnable() {
    ReleaseTouch();
}

void Joystick::Update() {
    // Repeated each frame because the untouched deflection and the stick's rectangle can change.
    // Without a rest point there is nothing to follow.
    if (!IsTouched() && _restPoint) {
        PlaceAtRest();
    }
}

void Joystick::OnDisable() {
    EventSystem::Forget(*this);
    // Dropping the touch here keeps a stick disabled in mid-drag from coming back still deflected.
    ReleaseTouch();
}

void Joystick::RemapReferences(const CloneMap& map) {
    _base = map.Map(_base);
    _handle = map.Map(_handle);
}

void Joystick::ReleaseTouch() {
    _pointer = NO_POINTER;
    _deflection = glm::vec2(0.0f);
    PlaceAtRest();
}

void Joystick::PlaceAtRest() const {
    const std::optional<glm::vec2> rest = RestCanvasPoint();
    ShowVisuals(rest.has_value());
    if (!rest) {
        return;
    }
    if (_base != nullptr) {
        _base->SetCanvasPosition(*rest);
    }
    if (_handle != nullptr) {
        _handle->SetCanvasPosition(*rest + UntouchedDeflection() * _handleRange);
    }
}

// Summed before capping, so opposite inputs cancel, and (1, 0) with (0, 1) gives about (0.71,
// 0.71).
glm::vec2 Joystick::UntouchedDeflection() const {
    return CapLength(Input::KeyboardAxis() + Input::ControllerStick());
}

void Joystick::ShowVisuals(bool shown) const {
    for (RectTransform* visual : {_base, _handle}) {
        if (visual != nullptr) {
            visual->GetGameObject().SetActive(shown);
        }
    }
}

void Joystick::CheckVisual(const RectTransform* visual, const char* what) const {
    // Hiding the stick's own object or an ancestor would switch the stick off.
    if (visual != nullptr &&
        (&visual->GetGameObject() == &GetGameObject() || GetTransform().IsChildOf(visual->GetTransform()))) {
        throw std::invalid_argument(std::string("Joystick ") + what + " must not be the stick or above it");
    }
}

glm::vec2 Joystick::ToCanvas(const glm::vec2& screenPoint) const {
    const Canvas* canvas = Canvas::Of(GetGameObject());
    return canvas == nullptr ? screenPoint : screenPoint / canvas->ScaleFactor();
}

glm::vec2 Joystick::WithDeadZone(const glm::vec2& deflection) const {
    // Cuts without rescaling: with a dead zone of 0.25, length 0.2 gives zero and 0.3 stays 0.3.
    return glm::length(deflection) < _deadZone ? glm::vec2(0.0f) : deflection;
}

} // namespace engine
