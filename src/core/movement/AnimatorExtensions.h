#pragma once

#include <string_view>

namespace engine {
class Animator;
}

namespace Utils {

// The walking flag and one-shot states of a character outside the level (the talent screen's model).
struct AnimatorExtensions {
    static void Idle(engine::Animator& animator);
    static void Walk(engine::Animator& animator);
    // Plays the state on layer 0 from its start.
    static void Do(engine::Animator& animator, std::string_view id);
    static void Do(engine::Animator& animator, int id);
};

} // namespace Utils
