/*
 * Flips an icon about its vertical axis to change which of three pictures is active. A state
 * request records the wanted state at once and starts a tween sequence whose middle callback swaps
 * the picture, so the recorded state runs ahead of the shown one during the first half.
 */
#include "ui/level/WaveProgressIcon.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace UI::Popups::Core {
namespace {

void SetActive(engine::GameObject* visual, bool active) {
    if (visual != nullptr) {
        visual->SetActive(active);
    }
}

} // namespace

void WaveProgressIcon::Awake() {
    _rect = GetGameObject().GetComponent<engine::RectTransform>();
    _state = State::Uncompleted;
    // The first picture appears without a flip, straight from the template's pose.
    Show(State::Uncompleted);
}

void WaveProgressIcon::OnDestroy() {
    _sequence.Kill();
}

void WaveProgressIcon::RemapReferences(const engine::CloneMap& map) {
    engine::Behaviour::RemapReferences(map);
    _views.Uncompleted = map.Map(_views.Uncompleted);
    _views.Next = map.Map(_views.Next);
    _views.Completed = map.Map(_views.Completed);
    // A copy flips on its own.
    _sequence = engine::Sequence();
}

void WaveProgressIcon::SetState(State state) {
    // Ends a flip still under way, so its pending swap cannot put an older picture over the new
    // one.
    _sequence.Kill();
    _state = state;
    engine::Transform* transform = &GetTransform();
    const auto rotation = [transform] { return transform->GetLocalRotation(); };
    const auto rotate = [transform](glm::quat value) { transform->SetLocalRotation(value); };
    const glm::quat edgeOn = glm::angleAxis(glm::radians(FLIP_ANGLE), glm::vec3(0.0f, 1.0f, 0.0f));
    // glm takes w first, so this is the identity rotation: the icon faces front again.
    const glm::quat front{1.0f, 0.0f, 0.0f, 0.0f};
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::To(rotation, rotate, edgeOn, FLIP_SECONDS))
        .AppendCallback([this, state] { Show(state); })
        .Append(engine::Tweens::To(rotation, rotate, front, FLIP_SECONDS))
        .SetUpdate(true);
}

void WaveProgressIcon::Show(State state) {
    _shown = state;
    SetActive(_views.Uncompleted, state == State::Uncompleted);
    SetActive(_views.Next, state == State::Next);
    SetActive(_views.Completed, state == State::Completed);
}

} // namespace UI::Popups::Core
