#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"

namespace engine {

namespace detail {

// Holds the callable in the frame until the routine it made ends, so a coroutine lambda may capture.
template <class F> Task<> RunRoutine(F makeRoutine) {
    co_await std::invoke(makeRoutine);
}

} // namespace detail

// The way to start a routine that belongs to something with an end, such as a scope (pass its
// Lifetime()). Calls makeRoutine() at once, which returns the Task<>, and detaches it (as Forget).
// From then on, once `lifetime` is cancelled, every wait of the routine ends with OperationCanceled at
// the next TaskScheduler::Update, or at once if it begins after: Delay, NextFrame, WaitWhile, WaitUntil
// and CompletionSource tasks, with or without a token of their own, in the routine, in the tasks it
// awaits and in the tasks created while it runs (which take its lifetime). The routine unwinds from the
// wait it was in: only destructors of its locals run, after the cancel, so they must not touch objects
// that ended with the lifetime; OperationCanceled is not logged, other failures are.
// A lifetime cancelled already starts nothing: makeRoutine is not called.
// The new routine is bound to `lifetime` only, even when started from another routine.
template <class F> void StartRoutine(CancellationToken lifetime, F&& makeRoutine) {
    using Callable = std::decay_t<F>;
    static_assert(std::is_invocable_r_v<Task<>, Callable&>,
                  "makeRoutine must be a callable returning engine::Task<>: the routine is created inside "
                  "its lifetime, so pass a lambda that calls the coroutine, not the Task itself");
    if (lifetime.IsCancellationRequested()) {
        return;
    }
    const detail::RunningLifetimeGuard running(std::move(lifetime));
    detail::RunRoutine<Callable>(std::forward<F>(makeRoutine)).Forget();
}

} // namespace engine
