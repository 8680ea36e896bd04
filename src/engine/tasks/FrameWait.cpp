/*
 * Implements the frame-based waits as one awaitable class with three kinds. The free functions
 * check their arguments and fill in a FrameWait; co_await then calls BeginWaiting, which either
 * ends the wait or records its starting frame. While it is queued, IsReady is polled, and
 * await_resume finally turns a cancellation or a stored predicate exception into a throw.
 */
#include "engine/tasks/FrameWait.h"

#include <stdexcept>
#include <string>

#include "engine/core/Time.h"

namespace engine {
namespace {

// Frame times summed from floats can fall short of a round total by rounding error; this absorbs it.
constexpr double DELAY_TOLERANCE = 1e-6;

// Checked when the wait is created, so an empty function fails at the call that passed it and not
// during polling.
void RequirePredicate(const std::function<bool()>& predicate) {
    if (!predicate) {
        throw std::invalid_argument("predicate must not be empty");
    }
}

} // namespace

FrameWait Delay(float seconds, DelayType type, CancellationToken token) {
    // Written as a negation so that NaN, for which every comparison is false, is refused too.
    if (!(seconds >= 0.0f)) {
        throw std::out_of_range("seconds must be zero or positive, got " + std::to_string(seconds));
    }
    if (type != DelayType::Scaled && type != DelayType::Unscaled) {
        throw std::out_of_range("type is not a DelayType: " + std::to_string(static_cast<int>(type)));
    }
    FrameWait wait(FrameWait::Kind::Delay, std::move(token));
    wait._seconds = seconds;
    wait._delayType = type;
    return wait;
}

FrameWait NextFrame(CancellationToken token) {
    return FrameWait(FrameWait::Kind::NextFrame, std::move(token));
}

FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken token) {
    RequirePredicate(predicate);
    FrameWait wait(FrameWait::Kind::Predicate, std::move(token));
    wait._predicate = std::move(predicate);
    wait._waitingValue = true;
    return wait;
}

FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token) {
    RequirePredicate(predicate);
    FrameWait wait(FrameWait::Kind::Predicate, std::move(token));
    wait._predicate = std::move(predicate);
    wait._waitingValue = false;
    return wait;
}

FrameWait::FrameWait(Kind kind, CancellationToken token) : _kind(kind), _token(std::move(token)) {}

void FrameWait::await_resume() const {
    // Cancellation is tested before the stored error, so a wait that was cancelled and also has a
    // failed predicate ends with OperationCanceled.
    ThrowIfRoutineCanceled();
    _token.ThrowIfCancellationRequested();
    if (_error) {
        std::rethrow_exception(_error);
    }
}

// True means the routine should resume, not that the wait succeeded. The token comes first, so a
// predicate is not called again once its token is cancelled.
bool FrameWait::IsReady() noexcept {
    if (_token.IsCancellationRequested()) {
        return true;
    }
    switch (_kind) {
    case Kind::Delay:
        return AdvanceDelay();
    case Kind::NextFrame:
        return Time::FrameCount() != _lastFrame;
    case Kind::Predicate:
        return PredicateReleases();
    }
    return true;
}

bool FrameWait::BeginWaiting() {
    // A predicate that releases or throws on this first check makes await_suspend return false, so
    // the routine goes straight on to await_resume without being queued.
    if (_kind == Kind::Predicate && PredicateReleases()) {
        return false;
    }
    _lastFrame = Time::FrameCount();
    _elapsed = 0.0;
    return true;
}

bool FrameWait::AdvanceDelay() {
    // The frame the wait began in had already elapsed; each later frame counts once.
    if (Time::FrameCount() == _lastFrame) {
        return false;
    }
    _lastFrame = Time::FrameCount();
    // With frames of 0.02 s, a 0.05 s delay sums to 0.02, 0.04 and 0.06 and ends on the third
    // later frame.
    _elapsed += _delayType == DelayType::Scaled ? Time::DeltaTime() : Time::UnscaledDeltaTime();
    return _elapsed + DELAY_TOLERANCE >= static_cast<double>(_seconds);
}

bool FrameWait::PredicateReleases() noexcept {
    try {
        return _predicate() != _waitingValue;
    } catch (...) {
        // The callers are noexcept or still suspending, so the exception is kept for await_resume
        // and counts as a release.
        _error = std::current_exception();
        return true;
    }
}

} // namespace engine
