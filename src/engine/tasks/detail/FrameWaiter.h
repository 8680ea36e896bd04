#pragma once

#include <coroutine>
#include <type_traits>

#include "engine/tasks/detail/PromiseBase.h"

namespace engine::detail {

// An awaiter that TaskScheduler::Update polls for the routine suspended on it.
class FrameWaiter {
public:
    virtual ~FrameWaiter() = default;

    // True once the routine may resume. Never throws: failures are kept for await_resume.
    virtual bool IsReady() noexcept = 0;

protected:
    FrameWaiter() = default;
    FrameWaiter(const FrameWaiter&) = default;
    FrameWaiter& operator=(const FrameWaiter&) = default;

    template <class P> void Enqueue(std::coroutine_handle<P> routine) {
        static_assert(std::is_base_of_v<PromiseBase, P>,
                      "engine waits can only be awaited inside a Task routine");
        EnqueueRoutine(routine.promise());
    }

private:
    void EnqueueRoutine(PromiseBase& routine);
};

} // namespace engine::detail
