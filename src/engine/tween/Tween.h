#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {

namespace detail {
class EasedTweenNode;
} // namespace detail

// A handle to a value tween made by Tweens::To. The manager owns the tween; once it has finished or been
// killed, every method of the handle does nothing. Setters return the handle for chaining.
class Tween {
public:
    // A handle to nothing.
    Tween() = default;

    // OutQuad unless set.
    Tween& SetEase(Ease ease);
    // true: runs on unscaled time, so it goes on while the time scale is 0. Ignored inside a sequence.
    Tween& SetUpdate(bool unscaled);
    // Waits this long before reading the start value; only before the tween has begun to run or joined
    // a sequence.
    Tween& SetDelay(float seconds);
    // After every step that changed the value, the last one included.
    Tween& OnUpdate(std::function<void()> callback);
    // Once, when the end value has been set.
    Tween& OnComplete(std::function<void()> callback);
    // Stops it for good; with `complete`, first sets the end value and raises OnUpdate and OnComplete.
    void Kill(bool complete = false);

    // Neither finished nor killed.
    bool IsActive() const;
    // Active and past its delay (inside a sequence: the sequence has reached it).
    bool IsPlaying() const;

private:
    friend class Tweens;
    friend class Sequence;
    explicit Tween(const std::shared_ptr<detail::EasedTweenNode>& node) : _node(node) {}

    std::weak_ptr<detail::EasedTweenNode> _node;
};

} // namespace engine
