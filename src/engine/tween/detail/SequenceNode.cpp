/*
 * Builds a timeline of child tweens and callbacks and plays it by handing its own local time down
 * to them. The building calls either store an item through Place or just lengthen the timeline.
 * When the base class advances the node, Apply walks the items in start order, moves each due
 * tween to the time since its own start and fires due callbacks once.
 */
#include "engine/tween/detail/SequenceNode.h"

#include <algorithm>
#include <stdexcept>

namespace engine::detail {
namespace {

constexpr double TIME_TOLERANCE = 1e-6;

} // namespace

void SequenceNode::Append(std::shared_ptr<TweenNode> tween) {
    const double start = _duration;
    Place(start, std::move(tween), {});
}

void SequenceNode::Join(std::shared_ptr<TweenNode> tween) {
    // Aligns with the tween placed last, even if a callback or interval was added since. Appending
    // 2 s and joining 3 s puts both at 0, and the next Append starts at 3.
    Place(_lastTweenStart, std::move(tween), {});
}

void SequenceNode::Insert(double atTime, std::shared_ptr<TweenNode> tween) {
    Place(atTime, std::move(tween), {});
}

void SequenceNode::AppendInterval(double seconds) {
    _duration += seconds;
}

void SequenceNode::AppendCallback(std::function<void()> callback) {
    Place(_duration, nullptr, std::move(callback));
}

void SequenceNode::Drop() {
    TweenNode::Drop();
    for (Item& item : _items) {
        if (item.tween) {
            item.tween->Drop();
        }
    }
}

void SequenceNode::Apply(double activeTime) {
    // Items are looked up by index: a callback may complete this sequence, which walks them again.
    for (size_t i = 0; i < _items.size(); ++i) {
        Item& item = _items[i];
        // Items are sorted by start, so nothing after this one is due either.
        if (item.start > activeTime + TIME_TOLERANCE) {
            return;
        }
        if (item.tween) {
            item.tween->AdvanceTo(activeTime - item.start);
        } else if (!item.fired) {
            // Set before the call: a callback that completes the sequence re-enters Apply and must
            // not find this item unfired.
            item.fired = true;
            Invoke(item.callback);
        }
        if (!IsActive()) {
            return;
        }
    }
}

void SequenceNode::Place(double start, std::shared_ptr<TweenNode> tween, std::function<void()> callback) {
    if (tween) {
        tween->MarkInSequence();
        _lastTweenStart = start;
        // The length is read once, here. MarkInSequence makes later SetDelay calls leave it
        // unchanged.
        _duration = std::max(_duration, start + tween->Length());
    }
    const auto after = std::upper_bound(_items.begin(), _items.end(), start,
                                        [](double time, const Item& item) { return time < item.start; });
    _items.insert(after, Item{start, std::move(tween), std::move(callback), false});
}

} // namespace engine::detail
