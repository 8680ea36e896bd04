/*
 * Checks how waiting coroutines are resumed, ordered and dropped. The routines start running when
 * called and stop at a wait; Frame() or a bare TaskScheduler::Update() resumes them, while Reset()
 * destroys their frames instead. The counters and vectors they write to live in the test body, so
 * they must outlive the routines holding pointers to them.
 */
#include "engine/tasks/TaskScheduler.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using TaskScheduling = FrameFixture;

// Counts the frames that are alive; ASan's leak check at exit catches what a count cannot.
struct FrameLocal {
    explicit FrameLocal(int* counter) : alive(counter) { ++*alive; }
    ~FrameLocal() { --*alive; }
    FrameLocal(const FrameLocal&) = delete;
    FrameLocal& operator=(const FrameLocal&) = delete;
    int* alive;
};

Task<int> Leaf(int* alive) {
    const FrameLocal local(alive);
    co_await Delay(10.0f);
    co_return 1;
}

Task<> Parent(int* alive) {
    const FrameLocal local(alive);
    // Long enough to need heap memory, so a frame that is not destroyed also leaks a block that
    // the leak check can see.
    const std::string text(100, 'p');
    co_await Leaf(alive);
}

Task<> AwaitSource(Task<> task, int* alive) {
    const FrameLocal local(alive);
    co_await task;
}

TEST_F(TaskScheduling, ResetDestroysWaitingRoutinesAndTheRoutinesAwaitingThem) {
    int alive = 0;
    Parent(&alive).Forget();
    Task<> owned = Parent(&alive);
    Task<int> leaf = Leaf(&alive);
    CompletionSource<> source;
    AwaitSource(source.GetTask(), &alive).Forget();
    // Two Parent and Leaf pairs, one lone Leaf and AwaitSource hold six locals. Pending are the
    // three delays and the wait on the source; a Parent waiting on its Leaf adds nothing.
    EXPECT_EQ(alive, 6);
    EXPECT_EQ(TaskScheduler::PendingCount(), 4u);

    TaskScheduler::Reset();

    EXPECT_EQ(alive, 0);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(owned.IsCompleted()) << "an owner of a dropped routine is left empty";
    EXPECT_FALSE(leaf.IsCompleted());
    // Twenty seconds go well past the 10 s delays, so a wait left behind by Reset() would show
    // itself here.
    Frames(200);
    EXPECT_EQ(alive, 0);
}

Task<> Record(std::vector<std::string>* order, std::string name, bool again) {
    co_await NextFrame();
    order->push_back(name);
    if (again) {
        // Holds only on its first check, so it would pass at once if looked at in the update it began in.
        co_await WaitWhile([checks = 0]() mutable { return ++checks == 1; });
        order->push_back(name + " again");
    }
}

TEST_F(TaskScheduling, ResumesInWaitOrderAndLooksAtNewWaitsFromTheNextUpdate) {
    std::vector<std::string> order;
    Record(&order, "a", true).Forget();
    Record(&order, "b", false).Forget();
    Record(&order, "c", false).Forget();
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c"}));
    // No time passes here: a second look at the condition is enough, as it then returns false.
    TaskScheduler::Update();
    EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "a again"}));
}

Task<> ResetFromInside() {
    co_await NextFrame();
    TaskScheduler::Reset();
}

TEST_F(TaskScheduling, ResetFromAResumedRoutineIsAnErrorOfThatRoutine) {
    const LogCapture log;
    ResetFromInside().Forget();
    // The error ends the forgotten routine and goes to the log instead of leaving the update.
    EXPECT_NO_THROW(Frame());
    EXPECT_TRUE(log.ContainsError("TaskScheduler::Reset"));
}

} // namespace
} // namespace engine
