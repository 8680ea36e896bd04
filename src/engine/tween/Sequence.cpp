/*
 * Checks what is added to a timeline and forwards it to the sequence's node, which the handle
 * refers to only weakly. Tweens go through Add, which checks the tween, then the sequence, and
 * then lets the caller's lambda choose the place. Calls on a dead sequence are ignored, whereas
 * growing one that has started to run throws.
 */
#include "engine/tween/Sequence.h"

#include <stdexcept>
#include <string>

#include "engine/tween/detail/SequenceNode.h"
#include "engine/tween/detail/ValueTweenNode.h"

namespace engine {
namespace {

void RequireNotNegative(float value, const char* name) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(value >= 0.0f)) {
        throw std::out_of_range(std::string(name) + " must be zero or positive, got " +
                                std::to_string(value));
    }
}

} // namespace

Sequence& Sequence::Append(const Tween& tween) {
    return Add(tween, [](detail::SequenceNode& node, std::shared_ptr<detail::TweenNode> added) {
        node.Append(std::move(added));
    });
}

Sequence& Sequence::Join(const Tween& tween) {
    return Add(tween, [](detail::SequenceNode& node, std::shared_ptr<detail::TweenNode> added) {
        node.Join(std::move(added));
    });
}

Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    // Checked before Add, so a bad time throws without touching the tween, even when the sequence
    // is dead.
    RequireNotNegative(atTime, "atTime");
    return Add(tween, [atTime](detail::SequenceNode& node, std::shared_ptr<detail::TweenNode> added) {
        node.Insert(atTime, std::move(added));
    });
}

Sequence& Sequence::AppendInterval(float seconds) {
    RequireNotNegative(seconds, "seconds");
    if (const auto node = Growable()) {
        node->AppendInterval(seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // Refused here, where the caller can see the mistake, because calling an empty std::function
    // throws.
    if (!callback) {
        throw std::invalid_argument("callback must not be empty");
    }
    if (const auto node = Growable()) {
        node->AppendCallback(std::move(callback));
    }
    return *this;
}

Sequence& Sequence::SetUpdate(bool unscaled) {
    // Growable is not used: this adds nothing to the timeline, so a sequence that has started is
    // not refused here.
    if (const auto node = _node.lock()) {
        node->SetUnscaled(unscaled);
    }
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> callback) {
    if (const auto node = _node.lock()) {
        node->SetOnComplete(std::move(callback));
    }
    return *this;
}

void Sequence::Kill(bool complete) {
    if (const auto node = _node.lock()) {
        node->Kill(complete);
    }
}

bool Sequence::IsActive() const {
    const auto node = _node.lock();
    return node != nullptr && node->IsActive();
}

bool Sequence::IsPlaying() const {
    const auto node = _node.lock();
    return node != nullptr && node->IsPlaying();
}

template <class Place> Sequence& Sequence::Add(const Tween& tween, Place place) {
    const auto added = Joinable(tween);
    // A dead tween ends the call before the sequence is looked at, so a sequence that has started
    // does not throw in that case.
    if (!added) {
        return *this;
    }
    const auto node = Growable();
    if (!node) {
        // The manager already holds the tween and would run it on its own, outside the timeline it
        // was meant for.
        added->Kill(false);
        return *this;
    }
    place(*node, added);
    return *this;
}

std::shared_ptr<detail::EasedTweenNode> Sequence::Joinable(const Tween& tween) {
    auto node = tween._node.lock();
    if (node == nullptr || !node->IsActive()) {
        return nullptr;
    }
    // A node is driven by one sequence at most; in two, both timelines would advance it.
    if (node->InSequence()) {
        throw std::logic_error("the tween is already in a sequence");
    }
    if (node->HasAdvanced()) {
        throw std::logic_error("a tween that has started to run cannot join a sequence");
    }
    return node;
}

// Tells two refusals apart: null for a dead sequence, which callers skip quietly, and an exception
// for one already running.
std::shared_ptr<detail::SequenceNode> Sequence::Growable() const {
    auto node = _node.lock();
    if (node == nullptr || !node->IsActive()) {
        return nullptr;
    }
    if (node->HasAdvanced()) {
        throw std::logic_error("a sequence cannot grow once it has started to run");
    }
    return node;
}

} // namespace engine
