/*
 * Drives an animator through one walking flag and through direct playback of a state. Idle and
 * Walk write the same bool parameter, so the later call wins, while Do does not touch that flag.
 */
#include "core/movement/AnimatorExtensions.h"

#include "engine/render/Animator.h"

namespace Utils {

namespace {

constexpr std::string_view WALK_PARAMETER = "walk";
constexpr int STATE_LAYER = 0;
constexpr float STATE_START_TIME = 0.0f;

// Hashed on the first call and kept, so later calls of Idle and Walk skip the string work.
int WalkHash() {
    static const int HASH = engine::Animator::StringToHash(WALK_PARAMETER);
    return HASH;
}

} // namespace

void AnimatorExtensions::Idle(engine::Animator& animator) {
    animator.SetBool(WalkHash(), false);
}

void AnimatorExtensions::Walk(engine::Animator& animator) {
    animator.SetBool(WalkHash(), true);
}

void AnimatorExtensions::Do(engine::Animator& animator, std::string_view id) {
    animator.Play(id, STATE_LAYER, STATE_START_TIME);
}

void AnimatorExtensions::Do(engine::Animator& animator, int id) {
    animator.Play(id, STATE_LAYER, STATE_START_TIME);
}

} // namespace Utils
