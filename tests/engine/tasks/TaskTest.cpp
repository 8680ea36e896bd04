/*
 * Checks the life of a Task: it runs inside the call up to its first wait, hands its result or
 * exception to whoever awaits it, and lives on when its handle is dropped. The small routines
 * report through pointers to locals of the test, which must stay alive until the routine has
 * ended. Frame() drives the waits, and LogCapture shows which exceptions nobody took.
 */
#include "engine/tasks/Task.h"

#include <gtest/gtest.h>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/tasks/FrameWait.h"

namespace engine {
namespace {

using TaskRoutines = FrameFixture;

Task<> MarkAroundAWait(int* stage) {
    *stage = 1;
    co_await NextFrame();
    *stage = 2;
}

TEST_F(TaskRoutines, StartAtOnceAndRunUntilTheFirstWait) {
    int stage = 0;
    Task<> task = MarkAroundAWait(&stage);
    EXPECT_EQ(stage, 1);
    EXPECT_FALSE(task.IsCompleted());
    Frame();
    EXPECT_EQ(stage, 2);
    EXPECT_TRUE(task.IsCompleted());
}

Task<int> Doubled(int value, bool wait) {
    if (wait) {
        co_await NextFrame();
    }
    co_return value * 2;
}

Task<std::string> Chain(bool wait) {
    const int first = co_await Doubled(2, wait);
    const int second = co_await Doubled(first, wait);
    co_return "result " + std::to_string(second);
}

Task<> Store(std::string* out, bool wait) {
    *out = co_await Chain(wait);
}

TEST_F(TaskRoutines, NestedAwaitsPassResultsUp) {
    std::string delayed;
    Task<> waiting = Store(&delayed, true);
    // Chain makes two waits in a row. Frame 1 yields 2 * 2 = 4 and starts the second Doubled,
    // whose wait begins during that update and ends in frame 2 with 4 * 2 = 8.
    Frame();
    EXPECT_EQ(delayed, "");
    Frame();
    EXPECT_EQ(delayed, "result 8");
    EXPECT_TRUE(waiting.IsCompleted());

    std::string immediate;
    Task<> synchronous = Store(&immediate, false);
    EXPECT_EQ(immediate, "result 8") << "tasks that never wait complete inside the call";
    EXPECT_TRUE(synchronous.IsCompleted());
}

Task<int> FailAfterAFrame(const char* message) {
    co_await NextFrame();
    throw std::runtime_error(message);
}

Task<> CatchFailure(std::string* caught) {
    try {
        co_await FailAfterAFrame("inner failure");
    } catch (const std::runtime_error& error) {
        *caught = error.what();
    }
}

TEST_F(TaskRoutines, ExceptionIsRethrownIntoTheAwaiterAndNotLogged) {
    const LogCapture log;
    std::string caught;
    CatchFailure(&caught).Forget();
    Frame();
    EXPECT_EQ(caught, "inner failure");
    // The co_await took the exception, so it counts as observed even though the outer routine was
    // forgotten.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TaskRoutines, ForgottenRoutineEndsWithItsExceptionLoggedAndUpdateGoesOn) {
    const LogCapture log;
    // Starts before the other routine, so its failure comes first in the update and would keep the
    // second from resuming if it escaped.
    FailAfterAFrame("forgotten failure").Forget();
    int stage = 0;
    MarkAroundAWait(&stage).Forget();
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(log.ContainsError("forgotten failure"));
    EXPECT_EQ(stage, 2) << "the other routine resumed in the same update";
}

TEST_F(TaskRoutines, UnobservedExceptionOfAnOwnedTaskIsLoggedOnceWhenDropped) {
    const LogCapture log;
    {
        Task<int> task = FailAfterAFrame("dropped failure");
        Frame();
        EXPECT_TRUE(task.IsCompleted());
        // The owner could still await the task and receive the exception, so logging is put off
        // until the handle is destroyed at the closing brace.
        EXPECT_TRUE(log.Lines().empty());
    }
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.ContainsError("dropped failure"));
}

TEST_F(TaskRoutines, DestroyingARunningTaskLetsTheRoutineFinish) {
    int stage = 0;
    { Task<> dropped = MarkAroundAWait(&stage); }
    EXPECT_EQ(TaskScheduler::PendingCount(), 1u);
    Frame();
    EXPECT_EQ(stage, 2);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

// Takes a pointer to the optional, so the test can destroy the Task while this routine is
// suspended on it.
Task<> AwaitHeld(std::optional<Task<int>>* held, int* out) {
    *out = co_await **held;
}

TEST_F(TaskRoutines, AwaitedTaskDroppedByItsOwnerStillResumesTheAwaiter) {
    // Must wait a frame, so that it is unfinished when reset() destroys the handle; 21 * 2 still
    // reaches the awaiter.
    std::optional<Task<int>> held(Doubled(21, true));
    int result = 0;
    Task<> awaiting = AwaitHeld(&held, &result);
    held.reset();
    Frame();
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(awaiting.IsCompleted());
}

Task<> AwaitEmpty(std::string* caught) {
    Task<int> empty;
    try {
        co_await empty;
    } catch (const std::logic_error& error) {
        *caught = error.what();
    }
}

TEST_F(TaskRoutines, AwaitingAnEmptyTaskIsAnError) {
    std::string caught;
    AwaitEmpty(&caught).Forget();
    // No Frame() is needed: the co_await throws without suspending, so the message is there when
    // the call returns.
    EXPECT_EQ(caught, "awaiting an empty Task");
}

} // namespace
} // namespace engine
