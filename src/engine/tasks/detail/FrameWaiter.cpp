#include "engine/tasks/detail/FrameWaiter.h"

#include "engine/tasks/TaskScheduler.h"

namespace engine::detail {

void FrameWaiter::EnqueueRoutine(PromiseBase& routine) {
    TaskScheduler::Enqueue(*this, routine);
}

} // namespace engine::detail
