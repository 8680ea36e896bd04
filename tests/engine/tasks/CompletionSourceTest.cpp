/*
 * Tests a source that completes tasks by hand with a result, an exception or a cancellation. Small
 * coroutines wait on its tasks and write what they receive into locals of the test. Completing the
 * source only marks it, and suspended waiters resume at the next scheduler update, so the tests
 * look at the locals before and after that call.
 */
#include "engine/tasks/CompletionSource.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using CompletionSources = FrameFixture;

// Turns the three possible outcomes into one string. Cancellation is caught ahead of the general
// handler, so it can never be reported as an ordinary error. The string must outlive the
// coroutine.
Task<> Receive(Task<std::string> task, std::string* out) {
    try {
        *out = co_await task;
    } catch (const OperationCanceled&) {
        *out = "canceled";
    } catch (const std::exception& error) {
        *out = std::string("error: ") + error.what();
    }
}

TEST_F(CompletionSources, ResultReachesAwaitersAtTheNextUpdate) {
    CompletionSource<std::string> source;
    std::string first;
    std::string second;
    Receive(source.GetTask(), &first).Forget();
    Receive(source.GetTask(), &second).Forget();
    EXPECT_TRUE(source.TrySetResult("done"));
    EXPECT_TRUE(source.IsCompleted());
    EXPECT_EQ(first, "") << "completing does not resume anyone synchronously";
    TaskScheduler::Update();
    EXPECT_EQ(first, "done");
    EXPECT_EQ(second, "done");
    // The first completion wins; later attempts report false and do not throw.
    EXPECT_FALSE(source.TrySetResult("again"));
    EXPECT_FALSE(source.TrySetCanceled());
}

TEST_F(CompletionSources, TaskTakenAfterCompletionIsCompleteAtOnce) {
    CompletionSource<std::string> source;
    source.TrySetResult("early");
    std::string out;
    // With the result already there, the wait does not suspend, and the coroutine finishes inside
    // this call without an update.
    Receive(source.GetTask(), &out).Forget();
    EXPECT_EQ(out, "early");
}

TEST_F(CompletionSources, ExceptionAndCancellationAreThrownIntoTheAwaiter) {
    CompletionSource<std::string> failing;
    CompletionSource<std::string> canceled;
    std::string failed;
    std::string cancelOut;
    Receive(failing.GetTask(), &failed).Forget();
    Receive(canceled.GetTask(), &cancelOut).Forget();
    EXPECT_TRUE(failing.TrySetException(std::make_exception_ptr(std::runtime_error("load failed"))));
    EXPECT_TRUE(canceled.TrySetCanceled());
    EXPECT_FALSE(failing.TrySetResult("late"));
    TaskScheduler::Update();
    EXPECT_EQ(failed, "error: load failed");
    EXPECT_EQ(cancelOut, "canceled");
    // The null check comes before the completion check: this source is already completed, yet the
    // call throws where a valid exception would give false.
    EXPECT_THROW(failing.TrySetException(nullptr), std::invalid_argument);
}

// Counts instead of setting a flag, so a second resumption would show.
Task<> AwaitVoid(Task<> task, int* resumed) {
    co_await task;
    ++*resumed;
}

TEST_F(CompletionSources, VoidSourceCompletesItsTasks) {
    CompletionSource<> source;
    int resumed = 0;
    AwaitVoid(source.GetTask(), &resumed).Forget();
    EXPECT_TRUE(source.TrySetResult());
    TaskScheduler::Update();
    EXPECT_EQ(resumed, 1);
}

TEST_F(CompletionSources, LastCopyDestroyedUncompletedCancelsItsTasks) {
    const LogCapture log;
    std::string out;
    {
        CompletionSource<std::string> source;
        // Both handles share one completion, so the cancellation is due when the second of them
        // goes at the end of the block.
        const CompletionSource<std::string> copy = source;
        Receive(source.GetTask(), &out).Forget();
    }
    TaskScheduler::Update();
    EXPECT_EQ(out, "canceled");
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CompletionSources, CopiesShareOneCompletion) {
    CompletionSource<std::string> source;
    // Starts with a completion of its own, which the assignment replaces; the previous test covers
    // copy construction.
    CompletionSource<std::string> copy;
    copy = source;
    std::string out;
    Receive(source.GetTask(), &out).Forget();
    copy.TrySetResult("through the copy");
    TaskScheduler::Update();
    EXPECT_EQ(out, "through the copy");
}

} // namespace
} // namespace engine
