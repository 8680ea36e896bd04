/*
 * Pins down the behaviour other engine code relies on from the core helpers: random ranges, events
 * and connections, the clock, frame time, logging and rotations. The event cases build a local
 * Event and record which handlers ran, while the random, clock, time and log cases go through
 * static functions with shared state. A clock source or verbose flag left behind would reach later
 * cases, so the ones that change those put them back.
 */
#include <cmath>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

TEST(RandomRanges, IntegerUpperBoundIsExclusiveAndFloatBoundsInclusive) {
    Random::InitState(7);
    std::set<int> seen;
    // With three possible results, 2000 draws make it practically impossible to miss one, so the
    // set comparison below is stable.
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(2, 5);
        ASSERT_GE(value, 2);
        ASSERT_LT(value, 5);
        seen.insert(value);
        const float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(Random::Range(3, 3), 3) << "an empty range gives its lower bound";
    // One step wide at the very bottom of int, this range has a single possible result and checks
    // that the arithmetic on the bounds holds at the limit.
    EXPECT_EQ(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::min() + 1),
              std::numeric_limits<int>::min());
}

TEST(RandomRanges, SameSeedRepeatsTheSequence) {
    Random::InitState(99);
    const float a = Random::Value();
    const int b = Random::Range(0, 1000);
    // The replay has to draw in the same order, float and then int, to meet the same sequence.
    Random::InitState(99);
    EXPECT_EQ(Random::Value(), a);
    EXPECT_EQ(Random::Range(0, 1000), b);
}

// Hit sums the amounts it is given, so two calls with 1 give 2. Other has the same signature and
// is never added, which gives Remove something it cannot find.
struct Counter {
    int calls = 0;
    void Hit(int amount) { calls += amount; }
    void Other(int) {}
};

TEST(Events, HandlerAddedTwiceIsCalledTwiceAndRemovedOneAtATime) {
    Event<int> event;
    Counter counter;
    event.Add(&counter, &Counter::Hit);
    event.Add(&counter, &Counter::Hit);
    event.Invoke(1);
    EXPECT_EQ(counter.calls, 2);
    // Removing a method that was never added leaves both Hit entries. The next line takes away one
    // of them, so the second raise adds 1 to the 2 already counted.
    event.Remove(&counter, &Counter::Other);
    event.Remove(&counter, &Counter::Hit);
    event.Invoke(1);
    EXPECT_EQ(counter.calls, 3);
}

TEST(Events, RemovalByTokenAndChangesDuringInvokeApplyNextTime) {
    Event<> event;
    int first = 0;
    int late = 0;
    Event<>::Token lateToken = 0;
    // This handler adds another each time it runs and overwrites lateToken, so it is removed after
    // one raise. The first raise gives first = 1 and late = 0; the second reaches only the late
    // handler and gives late = 1.
    const auto token = event.Add([&] {
        ++first;
        lateToken = event.Add([&] { ++late; });
    });
    event.Invoke();
    EXPECT_EQ(late, 0) << "a handler added while raising waits for the next raise";
    event.Remove(token);
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(late, 1);
    event.Remove(lateToken);
    EXPECT_EQ(event.Count(), 0u);
}

TEST(Events, HandlerRemovedWhileRaisingIsNotCalledAgain) {
    Event<> event;
    std::vector<std::string> calls;
    // Declared before the first handler so that it can be captured by reference; its real value
    // arrives with the second Add, before the first raise. On the second raise the token is
    // already spent and removing it again changes nothing.
    Event<>::Token second = 0;
    event.Add([&] {
        calls.push_back("first");
        event.Remove(second);
    });
    second = event.Add([&] { calls.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first"}));
    EXPECT_EQ(event.Count(), 1u);
}

TEST(Events, AConnectionRemovesItsHandlerWhenItEndsOrIsReset) {
    Event<int> event;
    std::vector<int> seen;
    Connection kept = event.Connect([&seen](int value) { seen.push_back(value); });
    {
        // The connection needs a name: a discarded temporary would be destroyed at the end of the
        // statement and take its handler with it. The negative sign tells the two handlers'
        // entries apart.
        const Connection scoped = event.Connect([&seen](int value) { seen.push_back(-value); });
        event.Invoke(1);
    }
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2})) << "the scoped handler went with its connection";

    // The handler now belongs to the new connection, and the emptied one no longer removes it.
    Connection moved = std::move(kept);
    EXPECT_FALSE(kept.Connected());
    EXPECT_TRUE(moved.Connected());
    event.Invoke(3);
    // The assignment drops the handler held so far, so raising 4 records only 40 and not 4 as
    // well.
    moved = event.Connect([&seen](int value) { seen.push_back(value * 10); });
    event.Invoke(4);
    EXPECT_EQ(seen, (std::vector<int>{1, -1, 2, 3, 40})) << "replacing a connection removes its handler";

    // The second Reset shows that resetting an empty connection does nothing.
    moved.Reset();
    moved.Reset();
    event.Invoke(5);
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(seen.size(), 5u);
}

TEST(Events, AConnectionForgottenLeavesItsHandler) {
    Event<> event;
    int calls = 0;
    Connection connection = event.Connect([&calls] { ++calls; });
    // Forget cuts the tie without removing the handler, so the Reset after it has nothing to act
    // on and the raise still counts once.
    connection.Forget();
    connection.Reset();
    event.Invoke();
    EXPECT_EQ(calls, 1) << "an event that is gone is not reached";
}

TEST(Clock, TicksCountHundredNanosecondsSinceYearOne) {
    EXPECT_EQ(Clock::TicksFromCivil(1, 1, 1), 0);
    EXPECT_EQ(Clock::TicksFromCivil(1, 1, 2), 86400LL * Clock::TICKS_PER_SECOND);
    // 719162 days lie between the two dates; at 864000000000 ticks a day that makes this number.
    EXPECT_EQ(Clock::TicksFromCivil(1970, 1, 1), 621355968000000000LL);
    Clock::SetSource([] { return int64_t{42}; });
    EXPECT_EQ(Clock::NowTicks(), 42);
    // A null source brings back the real clock; otherwise later readers would keep getting 42.
    Clock::SetSource(nullptr);
    EXPECT_GT(Clock::NowTicks(), Clock::TicksFromCivil(2020, 1, 1));
}

TEST(FrameTime, ScaleZeroStopsScaledTimeOnly) {
    // The totals are compared as absolute values, so the case expects Time to start from zero at
    // scale 1. The first step adds 0.5 to both totals; the second adds 0.25 * 0 to the scaled one
    // and 0.25 to the other, and still counts as a frame.
    Time::Advance(0.5f);
    Time::SetTimeScale(0.0f);
    Time::Advance(0.25f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.25f);
    EXPECT_DOUBLE_EQ(Time::TimeSinceStart(), 0.5);
    EXPECT_DOUBLE_EQ(Time::UnscaledTimeSinceStart(), 0.75);
    EXPECT_EQ(Time::FrameCount(), 2);
    EXPECT_THROW(Time::SetTimeScale(-1.0f), std::out_of_range);
}

TEST(LogLines, CaptureSeesInfoAndErrorLines) {
    LogCapture capture;
    Log::Info("hello");
    Log::Error("Preset is not set. Id: [X]");
    EXPECT_TRUE(capture.Contains("hello"));
    EXPECT_TRUE(capture.ContainsError("Id: [X]"));
    EXPECT_FALSE(capture.ContainsError("hello"));
}

TEST(LogLines, DebugLinesArePrintedOnlyWhenVerbose) {
    for (const bool verbose : {false, true}) {
        Log::SetVerbose(verbose);
        ::testing::internal::CaptureStdout();
        Log::Debug("inner workings");
        Log::Info("for everyone");
        // The capture ends and the flag is cleared before the check, so a failure message is not
        // swallowed and verbosity does not leak.
        const std::string printed = ::testing::internal::GetCapturedStdout();
        Log::SetVerbose(false);
        EXPECT_EQ(printed, verbose ? "inner workings\nfor everyone\n" : "for everyone\n");
    }
}

TEST(Rotations, LookRotationAndTurningFollowTheGroundConventions) {
    const glm::quat right = LookRotation({1.0f, 0.0f, 0.0f});
    const glm::vec3 forward = right * VECTOR_FORWARD;
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), right), 90.0f, 1e-3f);

    // The target lies further away than 20 degrees, so the turn is cut to that step. Only its size
    // is checked, not the side it goes to.
    const glm::quat turned = RotateTowards(glm::quat(1, 0, 0, 0), LookRotation({0.0f, 0.0f, -1.0f}), 20.0f);
    EXPECT_NEAR(Angle(glm::quat(1, 0, 0, 0), turned), 20.0f, 1e-3f);

    // A round trip in degrees, with three different angles so that swapped axes would show.
    const glm::vec3 euler = EulerAngles(Euler(30.0f, 45.0f, 10.0f));
    EXPECT_NEAR(euler.x, 30.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 10.0f, 1e-3f);
    // A zero vector has no direction to face; the result is the identity rather than a division by
    // a zero length.
    EXPECT_EQ(LookRotation(glm::vec3(0.0f)), glm::quat(1, 0, 0, 0));
}

} // namespace
} // namespace engine
