#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace engine {

namespace detail {
class SequenceNode;
} // namespace detail

// A handle to a timeline made by Tweens::Sequence(). Build it in the frame it was made: it starts to
// run in the next frame and cannot grow after that. A tween added to it is driven by it from then on,
// on the sequence's time. Once it has finished or been killed, every method of the handle does nothing,
// except that a tween added to a dead sequence is killed with it.
class Sequence {
public:
    // A handle to nothing.
    Sequence() = default;

    // After everything added so far.
    Sequence& Append(const Tween& tween);
    // At the same time as the tween added last.
    Sequence& Join(const Tween& tween);
    // At `atTime` seconds from the sequence's start.
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Called when the sequence reaches the end of everything added so far.
    Sequence& AppendCallback(std::function<void()> callback);
    // true: runs on unscaled time, so it goes on while the time scale is 0.
    Sequence& SetUpdate(bool unscaled);
    Sequence& OnComplete(std::function<void()> callback);
    // Stops it and its tweens for good; with `complete`, first runs everything left to its end, in order.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;

private:
    friend class Tweens;
    explicit Sequence(const std::shared_ptr<detail::SequenceNode>& node) : _node(node) {}

    template <class Place> Sequence& Add(const Tween& tween, Place place);
    // The tween's node, checked to be free to join a sequence; null for a dead tween.
    static std::shared_ptr<detail::EasedTweenNode> Joinable(const Tween& tween);
    // The sequence's node, checked not to have started; null for a dead sequence.
    std::shared_ptr<detail::SequenceNode> Growable() const;

    std::weak_ptr<detail::SequenceNode> _node;
};

} // namespace engine
