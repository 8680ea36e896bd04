#pragma once

#include "engine/tasks/Coroutine.h"
#include <exception>

#include "engine/tasks/CancellationToken.h"

namespace engine::detail {

// The lifetime of the routine running now (none outside routines): a task created meanwhile takes it.
const CancellationToken& RunningLifetime() noexcept;

// Makes a lifetime the running one until destroyed, then restores the previous one.
class RunningLifetimeGuard {
public:
    explicit RunningLifetimeGuard(CancellationToken lifetime);
    ~RunningLifetimeGuard();
    RunningLifetimeGuard(const RunningLifetimeGuard&) = delete;
    RunningLifetimeGuard& operator=(const RunningLifetimeGuard&) = delete;

private:
    CancellationToken _previous;
};

// The part of a Task's promise that does not depend on the result type: who owns the frame, who
// awaits it, its lifetime, and how it ends. A frame is destroyed by exactly one party: its owning Task,
// the final suspension of a detached routine, or the awaiter of a detached routine after taking the result.
class PromiseBase {
public:
    PromiseBase() : _lifetime(RunningLifetime()) {}
    PromiseBase(const PromiseBase&) = delete;
    PromiseBase& operator=(const PromiseBase&) = delete;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        // Resumes the awaiter itself: returning its handle needs tail calls, which the browser build lacks.
        // The awaiter may destroy this frame, so nothing here touches it after the resume.
        template <class P> void await_suspend(coro::coroutine_handle<P> routine) noexcept {
            if (coro::coroutine_handle<> next = routine.promise().OnFinalSuspend()) {
                next.resume();
            }
        }
        void await_resume() noexcept {}
    };

    coro::suspend_never initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { _exception = std::current_exception(); }

    coro::coroutine_handle<> Handle() const { return _handle; }
    bool IsDone() const { return _handle.done(); }

    PromiseBase* Awaiter() const { return _awaiter; }
    void SetAwaiter(PromiseBase* awaiter) { _awaiter = awaiter; }

    // Taken from the routine that was running when this one was created.
    const CancellationToken& Lifetime() const { return _lifetime; }
    // True once its lifetime or that of a routine awaiting it, however indirectly, is cancelled.
    bool IsCanceled() const noexcept;

    bool HasOwner() const { return _ownerSlot != nullptr; }
    // The owning Task's pointer, kept current when the Task moves.
    void SetOwnerSlot(PromiseBase** slot) { _ownerSlot = slot; }
    // The owner lets go: a finished frame ends now, a running one ends itself when it finishes.
    void Abandon() noexcept;
    // The frame is about to be destroyed by the scheduler: its owner, if any, is left empty.
    void ReleaseOwner() noexcept;

    void RethrowIfFailed();

protected:
    void SetHandle(coro::coroutine_handle<> handle) { _handle = handle; }

private:
    // The awaiter to resume next, if any.
    coro::coroutine_handle<> OnFinalSuspend() noexcept;
    void ReportUnobservedException() const noexcept;

    coro::coroutine_handle<> _handle;
    PromiseBase* _awaiter = nullptr;
    PromiseBase** _ownerSlot = nullptr;
    CancellationToken _lifetime;
    std::exception_ptr _exception;
    bool _exceptionObserved = false;
};

} // namespace engine::detail
