/*
 * Forwards each call on the handle to the tween's node, if that still exists. The handle holds
 * only a weak reference, so keeping it does not keep the tween alive, and calls after the node is
 * gone do nothing.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/detail/ValueTweenNode.h"

namespace engine {

Tween& Tween::SetEase(Ease ease) {
    if (const auto node = _node.lock()) {
        node->SetEase(ease);
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (const auto node = _node.lock()) {
        node->SetUnscaled(unscaled);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto node = _node.lock()) {
        node->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const auto node = _node.lock()) {
        node->SetOnUpdate(std::move(callback));
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto node = _node.lock()) {
        node->SetOnComplete(std::move(callback));
    }
    return *this;
}

void Tween::Kill(bool complete) {
    // The locked pointer keeps the node alive until Kill returns, even if a callback raised by it
    // makes the manager let go of the node.
    if (const auto node = _node.lock()) {
        node->Kill(complete);
    }
}

bool Tween::IsActive() const {
    const auto node = _node.lock();
    // Existence alone is not enough: a finished node stays in the manager's list until the end of
    // the update.
    return node != nullptr && node->IsActive();
}

bool Tween::IsPlaying() const {
    const auto node = _node.lock();
    return node != nullptr && node->IsPlaying();
}

} // namespace engine
