#include "engine/tasks/TaskScheduler.h"

#include <stdexcept>
#include <vector>

#include "engine/tasks/detail/FrameWaiter.h"
#include "engine/tasks/detail/PromiseBase.h"

namespace engine {
namespace {

struct Waiting {
    detail::FrameWaiter* waiter;
    detail::PromiseBase* routine;
};

// The buffer keeps its capacity, so a steady number of waits costs no allocation per frame.
std::vector<Waiting> g_waiting;
size_t g_pendingCount = 0;
bool g_updating = false;

// Destroys the routine and every routine awaiting it, innermost first, so that no frame is left
// awaiting a destroyed one.
void DestroyChain(detail::PromiseBase* routine) {
    while (routine != nullptr) {
        detail::PromiseBase* awaiter = routine->Awaiter();
        routine->ReleaseOwner();
        routine->Handle().destroy();
        routine = awaiter;
    }
}

struct UpdatingFlag {
    UpdatingFlag() { g_updating = true; }
    ~UpdatingFlag() { g_updating = false; }
    UpdatingFlag(const UpdatingFlag&) = delete;
    UpdatingFlag& operator=(const UpdatingFlag&) = delete;
};

} // namespace

void TaskScheduler::Update() {
    if (g_updating) {
        throw std::logic_error("TaskScheduler::Update called from a routine it resumed");
    }
    const UpdatingFlag updating;
    const size_t count = g_waiting.size();
    size_t kept = 0;
    // Resumed routines may append new waits; indices stay valid where iterators would not.
    for (size_t i = 0; i < count; ++i) {
        const Waiting entry = g_waiting[i];
        if (entry.routine->IsCanceled()) {
            entry.waiter->MarkRoutineCanceled();
        } else if (!entry.waiter->IsReady()) {
            g_waiting[kept++] = entry;
            continue;
        }
        --g_pendingCount;
        const detail::RunningLifetimeGuard running(entry.routine->Lifetime());
        entry.routine->Handle().resume();
    }
    g_waiting.erase(g_waiting.begin() + static_cast<std::ptrdiff_t>(kept),
                    g_waiting.begin() + static_cast<std::ptrdiff_t>(count));
}

void TaskScheduler::Reset() {
    if (g_updating) {
        throw std::logic_error("TaskScheduler::Reset called from a routine resumed by Update");
    }
    // Destroying a frame may start new waits (from destructors); they are dropped too.
    while (!g_waiting.empty()) {
        const Waiting entry = g_waiting.back();
        g_waiting.pop_back();
        --g_pendingCount;
        DestroyChain(entry.routine);
    }
}

size_t TaskScheduler::PendingCount() {
    return g_pendingCount;
}

void TaskScheduler::Enqueue(detail::FrameWaiter& waiter, detail::PromiseBase& routine) {
    g_waiting.push_back({&waiter, &routine});
    ++g_pendingCount;
}

} // namespace engine
