/*
 * Checks that routines tied to a scope's lifetime stop for good once that scope is disposed or
 * destroyed. Blinker starts one routine from Initialize and another from Dispose, both with the
 * scope's token, and each step they take goes into a journal. The tests move time by hand through
 * Frames, then read the journal and the scheduler's pending count to see which routines are left.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "container/Scope.h"
#include "engine/core/Time.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"

namespace container {
namespace {

using ::testing::ElementsAre;

constexpr float FRAME_SECONDS = 0.1f;

class ScopeRoutines : public ::testing::Test {
protected:
    // The clock moves before the scheduler runs, so a wait that falls due in a frame resumes in
    // that same frame: the 0.2 s delay in Blink ends on the second pass.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance(FRAME_SECONDS);
            engine::TaskScheduler::Update();
        }
    }
};

// A service as an installer builds it: it takes its scope's lifetime and starts every routine with it.
// Its routines reach its members after each wait, so one resumed after its scope would read freed memory.
class Blinker : public IInitializable, public IDisposable {
public:
    Blinker(engine::CancellationToken lifetime, std::vector<std::string>& journal, std::string name)
        : _lifetime(std::move(lifetime)), _journal(journal), _name(std::move(name)) {}

    void Initialize() override {
        engine::StartRoutine(_lifetime, [this] { return Blink(); });
    }
    // As a service that, when closed, restores something after a moment.
    void Dispose() override {
        // The scope cancels its lifetime before it runs the Dispose hooks, so this token is
        // already cancelled here and Farewell must not write even its first line.
        engine::StartRoutine(_lifetime, [this] { return Farewell(); });
    }

private:
    engine::Task<> Blink() {
        // The loop has no exit of its own; cancelling the token is what ends it.
        while (true) {
            co_await engine::Delay(2.0f * FRAME_SECONDS);
            _journal.push_back("blink " + _name);
        }
    }

    engine::Task<> Farewell() {
        _journal.push_back("farewell " + _name);
        co_await engine::NextFrame();
        _journal.push_back("gone " + _name);
    }

    engine::CancellationToken _lifetime;
    std::vector<std::string>& _journal;
    std::string _name;
};

TEST_F(ScopeRoutines, RoutinesOfAServiceEndWithItsScope) {
    std::vector<std::string> journal;
    Scope application("application scope");
    application.Bind(std::make_unique<Blinker>(application.Lifetime(), journal, "application"));
    application.Initialize();
    Scope level("level scope", application);
    level.Bind(std::make_unique<Blinker>(level.Lifetime(), journal, "level"));
    level.Initialize();
    Frames(2);
    EXPECT_THAT(journal, ElementsAre("blink application", "blink level"));

    level.Dispose();
    journal.clear();
    Frames(4);
    // Four frames at one blink every two frames give two lines, both from the application's
    // service.
    EXPECT_THAT(journal, ElementsAre("blink application", "blink application"))
        << "the level's service is gone and none of its code ran, not even a routine its Dispose started";
    // The one routine left is the application's Blink.
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 1u);
}

TEST_F(ScopeRoutines, ScopeStartsRoutinesWithItsLifetime) {
    std::vector<std::string> journal;
    {
        Scope level("level scope");
        level.StartRoutine([&journal]() -> engine::Task<> {
            co_await engine::NextFrame();
            journal.push_back("first frame");
            co_await engine::NextFrame();
            journal.push_back("second frame");
        });
        level.Initialize();
        // One frame resumes the routine once, which leaves it waiting for its second frame when
        // the block destroys the scope.
        Frames(1);
    }
    Frames(3);
    EXPECT_THAT(journal, ElementsAre("first frame"));
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);

    Scope disposed("level scope");
    disposed.Dispose();
    disposed.StartRoutine([&journal]() -> engine::Task<> {
        // Nothing is awaited before this line, so it would show in the journal as soon as the body
        // ran.
        journal.push_back("started");
        co_return;
    });
    EXPECT_THAT(journal, ElementsAre("first frame")) << "a disposed scope starts nothing";
}

} // namespace
} // namespace container
