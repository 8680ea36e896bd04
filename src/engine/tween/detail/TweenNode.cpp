/*
 * Runs the life cycle shared by tweens and sequences: waiting, playing, then completed or killed.
 * AdvanceTo takes an absolute local time, subtracts the delay, starts the node when the delay is
 * over, and then either applies a step or finishes. Kill with completion takes the same Start and
 * Finish path without waiting for the clock.
 */
#include "engine/tween/detail/TweenNode.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace engine::detail {
namespace {

// Frame times summed from floats can fall short of a round duration by rounding error; this absorbs it.
constexpr double TIME_TOLERANCE = 1e-6;

} // namespace

TweenNode::TweenNode() : _lastFrame(Time::FrameCount()) {}

void TweenNode::SetDelay(float seconds) {
    // Written as a negation so that NaN is rejected too.
    if (!(seconds >= 0.0f)) {
        throw std::out_of_range("seconds must be zero or positive, got " + std::to_string(seconds));
    }
    // A sequence has placed the node by its length already.
    if (!_advanced && !_inSequence) {
        _delay = seconds;
    }
}

bool TweenNode::BeginFrame(long long frame) {
    if (frame == _lastFrame) {
        return false;
    }
    _lastFrame = frame;
    return true;
}

void TweenNode::AdvanceTo(double time) {
    if (!IsActive()) {
        return;
    }
    _advanced = true;
    _elapsed = time;
    const double activeTime = time - _delay;
    if (activeTime + TIME_TOLERANCE < 0.0) {
        return;
    }
    if (_state == State::Waiting) {
        Start();
        if (!IsActive()) {
            return;
        }
    }
    // One large step may start and finish the node: with delay 0.5 and duration 1, time 2 gives an
    // active time of 1.5, so Finish runs right after Start.
    if (activeTime + TIME_TOLERANCE >= Duration()) {
        Finish();
        return;
    }
    Apply(activeTime > 0.0 ? activeTime : 0.0);
    if (IsActive()) {
        Invoke(_onUpdate);
    }
}

void TweenNode::Kill(bool complete) {
    if (!IsActive()) {
        return;
    }
    if (!complete) {
        Drop();
        return;
    }
    if (_state == State::Waiting) {
        Start();
        if (!IsActive()) {
            return;
        }
    }
    Finish();
}

void TweenNode::Invoke(std::function<void()>& callback) {
    if (!callback) {
        return;
    }
    // Moved out so that the running function stays alive if the callback replaces itself. It is
    // put back only if the slot is still empty.
    std::function<void()> running = std::move(callback);
    running();
    if (!callback) {
        callback = std::move(running);
    }
}

void TweenNode::Start() {
    _state = State::Playing;
    Begin();
}

void TweenNode::Finish() {
    ApplyEnd();
    if (!IsActive()) {
        return;
    }
    Invoke(_onUpdate);
    if (!IsActive()) {
        return;
    }
    // Set before the completion callback, so a Kill from inside it does nothing and completion is
    // raised once.
    _state = State::Completed;
    std::function<void()> onComplete = std::move(_onComplete);
    if (onComplete) {
        onComplete();
    }
}

} // namespace engine::detail
