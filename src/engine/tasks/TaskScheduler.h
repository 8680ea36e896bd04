#pragma once

#include <cstddef>

namespace engine {

namespace detail {
class FrameWaiter;
class PromiseBase;
} // namespace detail

// Resumes routines whose waits are over. Main thread only.
class TaskScheduler {
public:
    // Called once per frame at the frame-update point. Resumes, in the order they began to wait, the
    // routines that were waiting when the call began and whose waits are over or whose lifetimes ended
    // (those with OperationCanceled); waits begun during the call are looked at from the next call on.
    static void Update();
    // Drops every waiting routine, destroying its frame and the frames awaiting it (tests, shutdown).
    // Tasks that owned them become empty. Not callable from a routine resumed by Update.
    static void Reset();
    // The number of routines waiting to be resumed by Update.
    static size_t PendingCount();

private:
    friend class detail::FrameWaiter;
    static void Enqueue(detail::FrameWaiter& waiter, detail::PromiseBase& routine);
};

} // namespace engine
