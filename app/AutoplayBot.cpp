#include "AutoplayBot.h"

#include <cmath>
#include <utility>

#include "container/Scope.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "ui/level/BasePopup.h"

namespace app {
namespace {

constexpr int BOT_POINTER = 1;
// Radians per second: one lap in about twelve seconds.
constexpr float TURN_RATE = 0.5f;
// Drag radius as a share of the screen width: well beyond the joystick's range, so the walk is at
// full deflection.
constexpr float DRAG_RADIUS = 0.2f;

glm::vec2 WalkCentre() {
    return {static_cast<float>(engine::Screen::Width()) * 0.5f,
            static_cast<float>(engine::Screen::Height()) * 0.25f};
}

// The button of the popup on screen, or null when none is open.
const engine::Button* OpenPopupButton(const container::Scope* levelScope) {
    if (levelScope == nullptr) {
        return nullptr;
    }
    for (const UI::Popups::Core::IPopup* popup : levelScope->ResolveAll<UI::Popups::Core::IPopup>()) {
        const auto* view = dynamic_cast<const UI::Popups::Core::BasePopup*>(popup);
        if (view != nullptr && view->GetGameObject().ActiveInHierarchy() && view->CloseButton() != nullptr) {
            return view->CloseButton();
        }
    }
    return nullptr;
}

glm::vec2 CentreOf(const engine::Button& button) {
    return button.GetGameObject().RequireComponent<engine::RectTransform>().GetScreenRect().Center();
}

} // namespace

AutoplayBot::AutoplayBot(std::function<const container::Scope*()> levelScope)
    : _levelScope(std::move(levelScope)) {}

void AutoplayBot::Poll() {
    if (const engine::Button* button = OpenPopupButton(_levelScope ? _levelScope() : nullptr)) {
        AnswerPopup(*button);
        return;
    }
    _reading = 0.0f;
    if (_tapping) {
        Lift();
    }
    Walk();
}

void AutoplayBot::Walk() {
    const glm::vec2 centre = WalkCentre();
    if (!_walking) {
        engine::Input::PressPointer(BOT_POINTER, centre);
        _walking = true;
        return;
    }
    _angle += TURN_RATE * engine::Time::UnscaledDeltaTime();
    const float radius = DRAG_RADIUS * static_cast<float>(engine::Screen::Width());
    engine::Input::MovePointer(BOT_POINTER, centre + radius * glm::vec2{std::cos(_angle), std::sin(_angle)});
}

void AutoplayBot::AnswerPopup(const engine::Button& button) {
    if (_walking) {
        Lift();
        return;
    }
    if (_tapping) {
        // A click is a press and a release on the same control, one frame apart.
        engine::Input::ReleasePointer(BOT_POINTER, CentreOf(button));
        _tapping = false;
        _reading = 0.0f;
        return;
    }
    _reading += engine::Time::UnscaledDeltaTime();
    if (_reading >= READING_PAUSE) {
        engine::Input::PressPointer(BOT_POINTER, CentreOf(button));
        _tapping = true;
    }
}

void AutoplayBot::Lift() {
    if (engine::Input::IsPointerHeld(BOT_POINTER)) {
        engine::Input::ReleasePointer(BOT_POINTER, WalkCentre());
    }
    _walking = false;
    _tapping = false;
}

} // namespace app
