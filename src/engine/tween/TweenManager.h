#pragma once

#include <cstddef>
#include <memory>

namespace engine {

namespace detail {
class TweenNode;
} // namespace detail

// Runs every tween and sequence. Main thread only.
class TweenManager {
public:
    // Called once per frame by the Application, after the task update. Advances each tween by its
    // frame time, at most once per Time::Advance; tweens made during a frame start in the next one.
    // Callbacks may kill tweens or make new ones. A callback that throws is logged and kills its tween.
    static void Update();
    // Kills everything without callbacks (tests, shutdown).
    static void Reset();
    // Tweens and sequences still running, not counting tweens inside sequences.
    static size_t ActiveCount();

private:
    friend class Tweens;
    static void Add(std::shared_ptr<detail::TweenNode> node);
};

} // namespace engine
