#pragma once

#include "engine/tasks/Coroutine.h"
#include <exception>
#include <functional>
#include <type_traits>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/detail/FrameWaiter.h"

namespace engine {

enum class DelayType { Scaled, Unscaled };

class FrameWait;

// Waits `seconds` of Time::DeltaTime (Scaled: stands still while the time scale is 0) or of
// Time::UnscaledDeltaTime, counted from the frame after the one the wait began in. Delay(0) is one frame.
FrameWait Delay(float seconds, DelayType type = DelayType::Scaled, CancellationToken token = {});
// Resumes at the update point of the next frame.
FrameWait NextFrame(CancellationToken token = {});
// Returns at once when the predicate is false, else checks it at every update point until it is.
FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
// Returns at once when the predicate is true, else checks it at every update point until it is.
FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token = {});

// A wait that TaskScheduler::Update polls. A cancelled token, or the routine's own lifetime ending
// (see StartRoutine), ends it with OperationCanceled: at once when cancelled before the wait begins,
// else at the next update point. An exception thrown by a predicate ends it and is thrown out of the
// co_await.
class FrameWait final : public detail::FrameWaiter {
public:
    bool await_ready() const { return _token.IsCancellationRequested(); }
    template <class P> bool await_suspend(coro::coroutine_handle<P> routine) {
        if (!BindRoutine(routine) || !BeginWaiting()) {
            return false;
        }
        Enqueue(routine);
        return true;
    }
    void await_resume() const;

    bool IsReady() noexcept override;

private:
    enum class Kind { Delay, NextFrame, Predicate };

    friend FrameWait Delay(float seconds, DelayType type, CancellationToken token);
    friend FrameWait NextFrame(CancellationToken token);
    friend FrameWait WaitWhile(std::function<bool()> predicate, CancellationToken token);
    friend FrameWait WaitUntil(std::function<bool()> predicate, CancellationToken token);

    FrameWait(Kind kind, CancellationToken token);

    // False when the wait is over already (a predicate that releases at once).
    bool BeginWaiting();
    bool AdvanceDelay();
    bool PredicateReleases() noexcept;

    Kind _kind;
    CancellationToken _token;
    float _seconds = 0.0f;
    DelayType _delayType = DelayType::Scaled;
    double _elapsed = 0.0;
    long long _lastFrame = 0;
    std::function<bool()> _predicate;
    // WaitWhile keeps waiting while the predicate is true, WaitUntil while it is false.
    bool _waitingValue = true;
    std::exception_ptr _error;
};

// A temporary closure that owns resources would be destroyed twice by g++ 12 inside a co_await operand;
// such predicates must be passed as named lvalues (they are copied).
template <class F>
requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> && std::is_invocable_r_v<bool, F&>) FrameWait
    WaitWhile(F&& predicate, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "pass a predicate that owns resources as a named local, not a temporary");
    return WaitWhile(std::function<bool()>(std::forward<F>(predicate)), std::move(token));
}

template <class F>
requires(!std::is_same_v<std::decay_t<F>, std::function<bool()>> && std::is_invocable_r_v<bool, F&>) FrameWait
    WaitUntil(F&& predicate, CancellationToken token = {}) {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "pass a predicate that owns resources as a named local, not a temporary");
    return WaitUntil(std::function<bool()>(std::forward<F>(predicate)), std::move(token));
}

} // namespace engine
