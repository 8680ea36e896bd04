#pragma once

#include "engine/tasks/Coroutine.h"
#include <type_traits>

#include "engine/tasks/detail/PromiseBase.h"

namespace engine::detail {

// An awaiter that TaskScheduler::Update polls for the routine suspended on it. Every such wait ends
// with OperationCanceled once the routine is canceled (PromiseBase::IsCanceled), whatever token it has.
class FrameWaiter {
public:
    virtual ~FrameWaiter() = default;

    // True once the routine may resume. Never throws: failures are kept for await_resume.
    virtual bool IsReady() noexcept = 0;

    // The scheduler found the routine canceled and resumes it without asking IsReady.
    void MarkRoutineCanceled() noexcept { _routineCanceled = true; }

protected:
    FrameWaiter() = default;
    FrameWaiter(const FrameWaiter&) = default;
    FrameWaiter& operator=(const FrameWaiter&) = default;

    // First step of await_suspend: false when the routine is canceled already, so it must resume at once.
    template <class P> bool BindRoutine(coro::coroutine_handle<P> routine) noexcept {
        static_assert(std::is_base_of_v<PromiseBase, P>,
                      "engine waits can only be awaited inside a Task routine");
        _routineCanceled = routine.promise().IsCanceled();
        return !_routineCanceled;
    }

    template <class P> void Enqueue(coro::coroutine_handle<P> routine) {
        static_assert(std::is_base_of_v<PromiseBase, P>,
                      "engine waits can only be awaited inside a Task routine");
        EnqueueRoutine(routine.promise());
    }

    // First step of await_resume.
    void ThrowIfRoutineCanceled() const;

private:
    void EnqueueRoutine(PromiseBase& routine);

    bool _routineCanceled = false;
};

} // namespace engine::detail
