/*
 * Turns a recorded cancellation into an exception and passes suspended routines to TaskScheduler
 * on behalf of the header's templates.
 */
#include "engine/tasks/detail/FrameWaiter.h"

#include "engine/tasks/OperationCanceled.h"
#include "engine/tasks/TaskScheduler.h"

namespace engine::detail {

void FrameWaiter::ThrowIfRoutineCanceled() const {
    if (_routineCanceled) {
        throw OperationCanceled();
    }
}

void FrameWaiter::EnqueueRoutine(PromiseBase& routine) {
    TaskScheduler::Enqueue(*this, routine);
}

} // namespace engine::detail
