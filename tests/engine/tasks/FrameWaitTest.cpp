/*
 * Tests the waits that suspend a coroutine for a time, for a frame or until a predicate changes,
 * together with their cancellation tokens. Helper coroutines raise a counter or set a marker after
 * the wait, and the tests step time and the scheduler to find the exact update in which that
 * happens. Advancing time and updating the scheduler are separate steps: doing them by hand places
 * a wait in the middle of a frame, while Frame performs a whole one.
 */
#include "engine/tasks/FrameWait.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"

namespace engine {
namespace {

using FrameWaits = FrameFixture;

// A counter rather than a flag, so that resuming twice would be noticed.
Task<> DelayThenCount(float seconds, DelayType type, int* done) {
    co_await Delay(seconds, type);
    ++*done;
}

// Returns the number of the frame in which the delay ended, counting from 1, or -1 if 1000 frames
// were not enough.
int FramesUntilDone(float seconds, float frame) {
    int done = 0;
    DelayThenCount(seconds, DelayType::Scaled, &done).Forget();
    for (int frames = 1; frames <= 1000; ++frames) {
        FrameFixture::Frame(frame);
        if (done > 0) {
            return frames;
        }
    }
    return -1;
}

TEST_F(FrameWaits, DelayEndsInTheFirstFrameThatCompletesItsTime) {
    struct Case {
        float seconds;
        float frame;
        int frames;
    };
    // A delay of zero still takes one frame. 0.25 s at 0.1 s a frame stands at 0.2 after two
    // frames and ends in the third. The exact multiples, such as 2.25 / 0.05 = 45, guard against
    // rounding: these frame times have no exact binary form, and their accumulated error must not
    // cost an extra frame.
    const Case cases[] = {
        {0.0f, 0.1f, 1}, {0.3f, 0.1f, 3}, {0.25f, 0.1f, 3}, {1.0f, 1.0f / 60.0f, 60}, {2.25f, 0.05f, 45},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FramesUntilDone(c.seconds, c.frame), c.frames)
            << c.seconds << " s at " << c.frame << " s a frame";
    }
}

TEST_F(FrameWaits, DelayDoesNotCountTheFrameItBeganIn) {
    // Moves time without an update, which puts the test inside a frame whose scheduler update is
    // still to come. A delay begun here must not be credited with the time that has already
    // passed.
    Time::Advance(FRAME);
    int done = 0;
    DelayThenCount(FRAME, DelayType::Scaled, &done).Forget();
    TaskScheduler::Update();
    EXPECT_EQ(done, 0);
    Frame();
    EXPECT_EQ(done, 1);
}

TEST_F(FrameWaits, TimeScaleZeroStopsScaledDelaysOnly) {
    int scaled = 0;
    int unscaled = 0;
    DelayThenCount(0.5f, DelayType::Scaled, &scaled).Forget();
    DelayThenCount(0.5f, DelayType::Unscaled, &unscaled).Forget();
    // The scale changes after both delays have begun, so it must act on running waits and not just
    // on new ones.
    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(scaled, 0);
    Time::SetTimeScale(1.0f);
    // The stopped frames added nothing to the scaled delay: it still needs its full half second,
    // which four frames do not reach and the fifth does.
    Frames(4);
    EXPECT_EQ(scaled, 0);
    Frame();
    EXPECT_EQ(scaled, 1);
}

// Counts before waiting, so the first iteration runs inside the starting call. Three further
// frames then make 1 + 3 = 4.
Task<> CountEveryFrame(int* iterations, int total) {
    for (int i = 0; i < total; ++i) {
        ++*iterations;
        co_await NextFrame();
    }
}

TEST_F(FrameWaits, NextFrameLoopRunsOncePerFrame) {
    Time::Advance(FRAME);
    int iterations = 0;
    CountEveryFrame(&iterations, 10).Forget();
    TaskScheduler::Update();
    EXPECT_EQ(iterations, 1) << "the update of the starting frame does not resume it";
    Frames(3);
    EXPECT_EQ(iterations, 4);
}

Task<> WaitWhileTrue(const bool* condition, int* done) {
    // Captures the address, so the predicate sees changes the test makes while the coroutine is
    // suspended.
    co_await WaitWhile([condition] { return *condition; });
    ++*done;
}

Task<> WaitUntilTrue(const bool* condition, int* done) {
    co_await WaitUntil([condition] { return *condition; });
    ++*done;
}

TEST_F(FrameWaits, WaitWhileReturnsAtOnceWhenFalseAndOtherwiseAtTheUpdateAfterItTurns) {
    bool holding = false;
    int done = 0;
    WaitWhileTrue(&holding, &done).Forget();
    // The predicate is already false at the first check, so the coroutine ran through without any
    // update.
    EXPECT_EQ(done, 1);

    holding = true;
    WaitWhileTrue(&holding, &done).Forget();
    Frames(3);
    EXPECT_EQ(done, 1);
    holding = false;
    // No time is advanced here; the update alone is enough to check the predicate again.
    TaskScheduler::Update();
    EXPECT_EQ(done, 2) << "predicates are checked at every update, not once per frame";
}

TEST_F(FrameWaits, WaitUntilIsTheMirrorOfWaitWhile) {
    bool reached = true;
    int done = 0;
    WaitUntilTrue(&reached, &done).Forget();
    EXPECT_EQ(done, 1);
    reached = false;
    WaitUntilTrue(&reached, &done).Forget();
    Frame();
    EXPECT_EQ(done, 1);
    reached = true;
    Frame();
    EXPECT_EQ(done, 2);
}

Task<> WaitOnThrowingPredicate(int* calls, std::string* caught) {
    // Returns true on the first call, made as the wait begins, so that the coroutine suspends. The
    // second call comes from the scheduler and throws there.
    auto predicate = [calls]() -> bool {
        if (++*calls == 2) {
            throw std::runtime_error("predicate failed");
        }
        return true;
    };
    try {
        co_await WaitWhile(predicate);
    } catch (const std::runtime_error& error) {
        *caught = error.what();
    }
}

TEST_F(FrameWaits, PredicateExceptionIsThrownOutOfTheWait) {
    int calls = 0;
    std::string caught;
    WaitOnThrowingPredicate(&calls, &caught).Forget();
    // The exception has to surface at the co_await in the coroutine and must not escape through
    // the scheduler into the frame loop.
    EXPECT_NO_THROW(Frame());
    EXPECT_EQ(caught, "predicate failed");
}

enum class WaitKind { Delay, NextFrame, WaitWhile };

// Builds waits for the cancellation test. The five-second delay and the constantly true predicate
// cannot end within its single frame, whereas NextFrame would be over at that same update, so
// there cancellation has to take precedence.
FrameWait MakeWait(WaitKind kind, CancellationToken token) {
    switch (kind) {
    case WaitKind::Delay:
        return Delay(5.0f, DelayType::Unscaled, std::move(token));
    case WaitKind::NextFrame:
        return NextFrame(std::move(token));
    case WaitKind::WaitWhile:
        break;
    }
    return WaitWhile([] { return true; }, std::move(token));
}

// Stage 1 means the coroutine has started, and stage 2 that it got past the wait.
Task<> CancellableWait(WaitKind kind, CancellationToken token, int* stage) {
    *stage = 1;
    co_await MakeWait(kind, std::move(token));
    *stage = 2;
}

TEST_F(FrameWaits, CancelledWaitEndsTheRoutineAtTheNextUpdateWithoutAnError) {
    for (const WaitKind kind : {WaitKind::Delay, WaitKind::NextFrame, WaitKind::WaitWhile}) {
        const LogCapture log;
        CancellationTokenSource source;
        int stage = 0;
        // Kept instead of forgotten at once, so the test can ask whether it has completed.
        Task<> task = CancellableWait(kind, source.Token(), &stage);
        source.Cancel();
        // Cancel does not resume the coroutine itself; the end comes with the update.
        EXPECT_FALSE(task.IsCompleted());
        Time::Advance(FRAME);
        TaskScheduler::Update();
        EXPECT_TRUE(task.IsCompleted());
        EXPECT_EQ(stage, 1) << "the code after the cancelled wait does not run";
        // Forgetting a task that ended by cancellation must not log it as a failure.
        task.Forget();
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    }
}

Task<> CatchCancellation(CancellationToken token, bool* canceled) {
    try {
        co_await Delay(1.0f, DelayType::Scaled, std::move(token));
    } catch (const OperationCanceled&) {
        *canceled = true;
    }
}

TEST_F(FrameWaits, WaitWithAnAlreadyCancelledTokenThrowsAtOnce) {
    CancellationTokenSource source;
    // Cancelled before the coroutine starts, so the wait throws in the starting call and never
    // reaches the scheduler.
    source.Cancel();
    bool canceled = false;
    CatchCancellation(source.Token(), &canceled).Forget();
    EXPECT_TRUE(canceled);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
}

TEST_F(FrameWaits, DefaultTokenNeverCancels) {
    // A token without a source has nothing that could cancel it.
    const CancellationToken token;
    EXPECT_FALSE(token.IsCancellationRequested());
    EXPECT_NO_THROW(token.ThrowIfCancellationRequested());
}

TEST_F(FrameWaits, BadArgumentsAreRejected) {
    // The arguments are checked in the call itself, before anything is awaited, so no coroutine is
    // needed to see the exceptions. The cast shows that enum values are checked too.
    EXPECT_THROW(Delay(-0.1f), std::out_of_range);
    EXPECT_THROW(Delay(1.0f, static_cast<DelayType>(7)), std::out_of_range);
    EXPECT_THROW(WaitWhile(std::function<bool()>()), std::invalid_argument);
    EXPECT_THROW(WaitUntil(std::function<bool()>()), std::invalid_argument);
}

// The g++ 12 double destruction bites temporaries with destructors in an await operand; these forms
// must stay clean under the address sanitizer.
Task<> AwaitWithOwningArguments(CancellationTokenSource* source, int* done) {
    // Sixty-four characters go beyond the usual small-string buffer, so the capture owns heap
    // memory and a double destruction becomes visible. The text is not empty, so the predicate
    // gives false and this wait ends at once.
    auto predicate = [text = std::string(64, 'x')] { return text.empty(); };
    co_await WaitWhile(predicate, source->Token());
    // The only wait here that needs a frame, which is why one Frame call completes the whole
    // coroutine.
    co_await Delay(0.0f, DelayType::Unscaled, source->Token());
    co_await WaitUntil(std::function<bool()>([] { return true; }), source->Token());
    ++*done;
}

TEST_F(FrameWaits, OwningArgumentsInAwaitOperandsAreSafe) {
    CancellationTokenSource source;
    int done = 0;
    AwaitWithOwningArguments(&source, &done).Forget();
    Frame();
    EXPECT_EQ(done, 1);
}

} // namespace
} // namespace engine
