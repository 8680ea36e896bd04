/*
 * Tests routines, which are coroutines bound to a lifetime token: once it is cancelled, nothing
 * after their current wait may run. A table of wait kinds is run with cancellation, without it and
 * without a lifetime at all, using shared helpers that count the code reached after a wait.
 * Further tests cover which lifetime a task takes from the place where it is created, how long the
 * callable that makes a routine is kept, and how failures are logged. Several tests end by
 * checking that the scheduler holds no pending work.
 */
#include "engine/tasks/Routine.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/CompletionSource.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using Routines = FrameFixture;

// What a routine writes to after its wait. The tests free it right after cancelling, so a routine
// that resumed anyway would be a use after free under the address sanitizer.
struct Target {
    std::vector<std::string> steps;
};

enum class Wait {
    Delay,
    NextFrame,
    WaitWhile,
    WaitUntil,
    // Created inside the routine while it runs, unlike ForeignTask, which exists before the
    // routine starts.
    NestedTask,
    ForeignTask,
    Completion,
    DelayWithLifetime
};

// What the waits wait on; Release ends every wait that is not a delay.
struct Rig {
    CancellationTokenSource lifetime;
    bool holding = true;
    CompletionSource<int> source;
    // Filled for the ForeignTask case alone, and resettable so that a test can choose when the
    // task is destroyed.
    std::optional<Task<int>> foreign;
    // Kept here and not in Target, because it is read after the target has been freed.
    int ranAfter = 0;

    // Ends the predicate waits and the completion wait together; the delays do not look at either
    // value.
    void Release() {
        holding = false;
        source.TrySetResult(7);
    }
};

Task<int> Inner(Target* target, int* ranAfter) {
    co_await Delay(1.0f);
    ++*ranAfter;
    target->steps.push_back("inner after");
    co_return 1;
}

Task<> WaitThenTouch(Wait kind, Rig* rig, Target* target) {
    switch (kind) {
    case Wait::Delay:
        co_await Delay(1.0f);
        break;
    case Wait::NextFrame:
        // Two waits, because the cancellation test cancels after one frame: with a single
        // NextFrame the routine would already have finished.
        co_await NextFrame();
        co_await NextFrame();
        break;
    case Wait::WaitWhile:
        // Only the address is captured, so the rig must outlive the routine.
        co_await WaitWhile([rig] { return rig->holding; });
        break;
    case Wait::WaitUntil:
        co_await WaitUntil([rig] { return !rig->holding; });
        break;
    case Wait::NestedTask:
        co_await Inner(target, &rig->ranAfter);
        break;
    case Wait::ForeignTask:
        co_await *rig->foreign;
        break;
    case Wait::Completion:
        co_await rig->source.GetTask();
        break;
    case Wait::DelayWithLifetime:
        co_await Delay(1.0f, DelayType::Scaled, rig->lifetime.Token());
        break;
    }
    ++rig->ranAfter;
    target->steps.push_back("after");
}

struct WaitCase {
    const char* name;
    Wait kind;
    // Uncancelled, with Release after frame 3.
    int framesToFinish;
    std::vector<std::string> steps;
};

const std::vector<WaitCase>& WaitCases() {
    // The one-second delays take ten frames, also when nested, since the inner task and its
    // awaiter finish in the same frame. Waits that depend on Release end in frame 4, the first
    // update after it.
    static const std::vector<WaitCase> cases = {
        {"Delay without a token", Wait::Delay, 10, {"after"}},
        {"NextFrame without a token", Wait::NextFrame, 2, {"after"}},
        {"WaitWhile without a token", Wait::WaitWhile, 4, {"after"}},
        {"WaitUntil without a token", Wait::WaitUntil, 4, {"after"}},
        {"a nested awaited task", Wait::NestedTask, 10, {"inner after", "after"}},
        {"a task made outside the routine", Wait::ForeignTask, 10, {"inner after", "after"}},
        {"a CompletionSource's task", Wait::Completion, 4, {"after"}},
        {"Delay given the lifetime as its token", Wait::DelayWithLifetime, 10, {"after"}},
    };
    return cases;
}

void Start(const WaitCase& c, Rig& rig, Target& target, bool bound) {
    // Made before StartRoutine, so that it does not take the routine's lifetime.
    if (c.kind == Wait::ForeignTask) {
        rig.foreign.emplace(Inner(&target, &rig.ranAfter));
    }
    if (bound) {
        // The callable's references are used only while it makes the routine; the coroutine itself
        // works with plain pointers, so the target may be freed later.
        StartRoutine(rig.lifetime.Token(), [&] { return WaitThenTouch(c.kind, &rig, &target); });
    } else {
        WaitThenTouch(c.kind, &rig, &target).Forget();
    }
}

TEST_F(Routines, CancelledLifetimeEndsEveryKindOfWaitWithNothingRunAfterIt) {
    for (const WaitCase& c : WaitCases()) {
        SCOPED_TRACE(c.name);
        const LogCapture log;
        Rig rig;
        auto target = std::make_unique<Target>();
        Start(c, rig, *target, true);
        // Lets the routine get under way, so that cancellation meets a wait that is already
        // suspended.
        Frame();
        rig.lifetime.Cancel();
        // Freed before the next update, so a resumed routine would write into released memory.
        target.reset();
        // Cancellation wins over a wait that is over in the same update.
        rig.Release();
        // Two frames more than the slowest case needs, so a wait that had survived the
        // cancellation would have ended by now.
        Frames(12);
        // For ForeignTask this covers the inner task as well: it was made without a lifetime, yet
        // being awaited by the cancelled routine ends it too.
        EXPECT_EQ(rig.ranAfter, 0);
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
        // Destroyed before the log is checked, so a complaint from its destruction would count as
        // well.
        rig.foreign.reset();
        EXPECT_TRUE(log.Lines().empty()) << "a cancelled routine is not an error";
        TaskScheduler::Reset();
    }
}

// Runs the case until the target has all its steps; -1 if it never does.
int FramesToFinish(const WaitCase& c, bool bound) {
    Rig rig;
    Target target;
    Start(c, rig, target, bound);
    for (int frame = 1; frame <= 30; ++frame) {
        FrameFixture::Frame();
        // Releases after the update of frame 3, so the effect can first be seen in frame 4.
        if (frame == 3) {
            rig.Release();
        }
        // The length decides when the case is over; the contents are compared afterwards, which
        // also checks the order of nested steps.
        if (target.steps.size() == c.steps.size()) {
            EXPECT_EQ(target.steps, c.steps);
            return frame;
        }
    }
    return -1;
}

TEST_F(Routines, UncancelledLifetimeChangesNothing) {
    for (const WaitCase& c : WaitCases()) {
        SCOPED_TRACE(c.name);
        // Each run builds its own rig and target, so the bound and unbound runs do not affect each
        // other.
        EXPECT_EQ(FramesToFinish(c, true), c.framesToFinish);
        EXPECT_EQ(FramesToFinish(c, false), c.framesToFinish)
            << "the same routine started without a lifetime";
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    }
}

TEST_F(Routines, AlreadyCancelledLifetimeStartsNothing) {
    CancellationTokenSource lifetime;
    lifetime.Cancel();
    bool made = false;
    StartRoutine(lifetime.Token(), [&made]() -> Task<> {
        made = true;
        return Task<>();
    });
    // The callable itself must not be called, so a routine for a dead lifetime does not even run
    // its first lines.
    EXPECT_FALSE(made);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

// As when the routine's own code tears its scope down.
Task<> CancelThenWait(CancellationTokenSource* lifetime, CompletionSource<>* done, int* ranAfter,
                      bool* caught) {
    // Cancels from inside the running routine. It is not cut off here but carries on until its
    // next wait.
    lifetime->Cancel();
    try {
        // This predicate is false at once and would normally let the coroutine pass without
        // suspending; the cancelled lifetime makes the wait throw instead.
        co_await WaitWhile([] { return false; });
        ++*ranAfter;
    } catch (const OperationCanceled&) {
        *caught = true;
    }
    try {
        // The source is already completed, so this wait too would normally return immediately.
        // None of the three increments may be reached.
        co_await done->GetTask();
        ++*ranAfter;
    } catch (const OperationCanceled&) {
    }
    co_await NextFrame();
    ++*ranAfter;
}

TEST_F(Routines, WaitsThatWouldNotSuspendStillEndOnceTheLifetimeIsCancelled) {
    CancellationTokenSource lifetime;
    CompletionSource<> done;
    done.TrySetResult();
    int ranAfter = 0;
    bool caught = false;
    // Everything happens inside this call, so the checks below need no update.
    StartRoutine(lifetime.Token(), [&] { return CancelThenWait(&lifetime, &done, &ranAfter, &caught); });
    EXPECT_TRUE(caught);
    EXPECT_EQ(ranAfter, 0) << "even a caught cancellation cannot wait again";
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

// Takes no token, so only a lifetime inherited from its creator can cancel it.
Task<> Child(int* ranAfter) {
    co_await Delay(1.0f);
    ++*ranAfter;
}

Task<int> AfterFrames(int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
    }
    co_return frames;
}

// Creates a child at three different moments: in the first run, after the scheduler has resumed
// the routine, and after a task from outside has handed control back. All three must take the
// routine's lifetime.
Task<> SpawnChildren(Task<int> foreign, int* ranAfter) {
    Child(ranAfter).Forget();
    co_await NextFrame();
    Child(ranAfter).Forget();
    // Made outside any routine, it hands control back at its end: the routine runs on with its own lifetime.
    co_await foreign;
    Child(ranAfter).Forget();
    co_await Delay(10.0f);
}

TEST_F(Routines, TasksCreatedWhileARoutineRunsTakeItsLifetime) {
    CancellationTokenSource lifetime;
    int ranAfter = 0;
    Task<int> foreign = AfterFrames(2);
    // Moves the foreign task out of the test's variable, so this callable can be used only once.
    StartRoutine(lifetime.Token(), [&] { return SpawnChildren(std::move(foreign), &ranAfter); });
    // Enough for the two-frame foreign task to end and the third child to be made, but too short
    // for any child's one-second delay to run out.
    Frames(3);
    EXPECT_EQ(TaskScheduler::PendingCount(), 4u) << "three children and the routine";
    lifetime.Cancel();

    // Made after the cancellation but before any update, to show that the routine's lifetime does
    // not stick to code outside it.
    int unbound = 0;
    Child(&unbound).Forget();
    Frames(20);
    EXPECT_EQ(ranAfter, 0);
    EXPECT_EQ(unbound, 1) << "a task made outside routines afterwards has no lifetime";
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

// Starts one routine in its first run and another after being resumed, the second with an empty
// token. Neither may fall back to the lifetime of the routine that starts them.
Task<> StartOther(CancellationToken other, int* ranAfter) {
    StartRoutine(std::move(other), [ranAfter] { return Child(ranAfter); });
    co_await NextFrame();
    StartRoutine(CancellationToken(), [ranAfter] { return Child(ranAfter); });
    co_await Delay(10.0f);
}

TEST_F(Routines, RoutineStartedFromAnotherIsBoundToItsOwnLifetimeOnly) {
    CancellationTokenSource level;
    CancellationTokenSource application;
    int ranAfter = 0;
    StartRoutine(level.Token(), [&] { return StartOther(application.Token(), &ranAfter); });
    Frame();
    // Ends only the starter, which is in its ten-second delay. Both children run to their end,
    // giving a count of 2.
    level.Cancel();
    Frames(20);
    EXPECT_EQ(ranAfter, 2);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(Routines, CallableLivesAsLongAsItsRoutineSoACoroutineLambdaMayCapture) {
    CancellationTokenSource lifetime;
    auto shared = std::make_shared<int>(0);
    std::string out;
    // Captures belong to the lambda object and not to the coroutine's frame, so reading them after
    // a suspension is valid only while that object exists. StartRoutine therefore has to keep it.
    StartRoutine(lifetime.Token(), [text = std::string(64, 'x'), shared, &out]() -> Task<> {
        co_await NextFrame();
        out = text;
        co_await Delay(5.0f);
    });
    // One owner is the local variable and the other the stored callable, so no further copy of the
    // callable remains.
    EXPECT_EQ(shared.use_count(), 2);
    Frame();
    EXPECT_EQ(out, std::string(64, 'x'));
    lifetime.Cancel();
    // The cancelled routine and its callable are released by the update and not by Cancel.
    Frame();
    EXPECT_EQ(shared.use_count(), 1) << "the callable is freed with its cancelled routine";

    StartRoutine(CancellationToken(), [shared]() -> Task<> { co_await Delay(5.0f); });
    // The routine is still suspended in its delay here, so its callable must be destroyed along
    // with it.
    TaskScheduler::Reset();
    EXPECT_EQ(shared.use_count(), 1) << "and when the scheduler drops it";
}

Task<> FailAfterAFrame() {
    co_await NextFrame();
    throw std::runtime_error("routine failure");
}

TEST_F(Routines, FailuresOfABoundRoutineAreLogged) {
    CancellationTokenSource lifetime;
    {
        // Each half has its own capture, so the second check cannot be met by a message from the
        // first.
        const LogCapture log;
        StartRoutine(lifetime.Token(), [] { return FailAfterAFrame(); });
        Frame();
        EXPECT_TRUE(log.ContainsError("routine failure"));
    }
    {
        const LogCapture log;
        // Without any co_ keyword this lambda is an ordinary function, so the exception leaves the
        // call itself and not a task. StartRoutine has to log it instead of passing it on, and
        // does so at once, without a frame.
        StartRoutine(lifetime.Token(), []() -> Task<> { throw std::runtime_error("could not make it"); });
        EXPECT_TRUE(log.ContainsError("could not make it")) << "a callable failing before its routine exists";
    }
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

} // namespace
} // namespace engine
