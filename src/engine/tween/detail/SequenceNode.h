/*
 * Declares a tween node whose content is other nodes, so it can itself be placed in a longer
 * sequence. Begin has nothing to do because children start themselves when Apply first reaches
 * them, and ApplyEnd is just Apply at the full duration, which covers the end of each child.
 */
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/detail/TweenNode.h"

namespace engine::detail {

// A timeline of tweens and callbacks, kept in order of start time (insertion order among equals).
class SequenceNode final : public TweenNode {
public:
    SequenceNode() = default;

    void Append(std::shared_ptr<TweenNode> tween);
    void Join(std::shared_ptr<TweenNode> tween);
    void Insert(double atTime, std::shared_ptr<TweenNode> tween);
    void AppendInterval(double seconds);
    void AppendCallback(std::function<void()> callback);
    void Drop() override;

protected:
    double Duration() const override { return _duration; }
    void Begin() override {}
    void Apply(double activeTime) override;
    void ApplyEnd() override { Apply(_duration); }

private:
    // Holds either a tween or a callback; `fired` matters for callbacks only, as tweens track
    // their own state.
    struct Item {
        double start;
        std::shared_ptr<TweenNode> tween;
        std::function<void()> callback;
        bool fired;
    };

    void Place(double start, std::shared_ptr<TweenNode> tween, std::function<void()> callback);

    std::vector<Item> _items;
    double _duration = 0.0;
    // Where Join places its tween; callbacks do not move it.
    double _lastTweenStart = 0.0;
};

} // namespace engine::detail
