/*
 * Runs the application loop without a window and checks the order of its phases, the ways it can
 * stop and what it reports afterwards. Handlers registered for a phase record what they see or ask
 * for a stop at a chosen frame, and the summary returned by Run tells how many frames passed and
 * why it ended. The frame count in Time and the process's signal handlers are shared state that
 * outlives one Application, so several tests reset them or compare them before and after.
 */
#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class ApplicationLoop : public ::testing::Test {};

TEST_F(ApplicationLoop, RunsThePhasesOfAFrameInOrderWithTimeAdvancedAfterInput) {
    ApplicationSettings settings;
    settings.MaxFrames = 2;
    Application app(settings);
    std::vector<std::string> journal;
    // Registered out of order on purpose: only the phase value, and not the order of the calls,
    // may decide when a handler runs.
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::Render, "render"},         {FramePhase::Destroy, "destroy"},
        {FramePhase::Animation, "animation"},   {FramePhase::Tasks, "tasks"},
        {FramePhase::Behaviours, "behaviours"}, {FramePhase::Services, "services"},
        {FramePhase::Physics, "physics"},       {FramePhase::Input, "input"},
    };
    for (const auto& [phase, name] : phases) {
        // The name is copied into the handler by an init-capture, because a plain capture of a
        // structured binding is not allowed in C++17. The journal is shared by reference.
        app.AddFrameHandler(phase, [&journal, name = name] {
            journal.push_back(name + "@" + std::to_string(Time::FrameCount()));
        });
    }

    const RunSummary summary = app.Run();

    // The number is the frame count at the moment of the call. Input still sees 0 because time
    // moves on after it; the phases from physics on see 1.
    const std::vector<std::string> oneFrame = {"input@0", "physics@1",   "services@1", "behaviours@1",
                                               "tasks@1", "animation@1", "destroy@1",  "render@1"};
    // Eight phases over two frames make 16 entries. A shorter journal must stop the test before
    // begin() + 8 is formed.
    ASSERT_EQ(journal.size(), 16u);
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 8), oneFrame);
    EXPECT_EQ(summary.Frames, 2);
    EXPECT_NEAR(summary.SimulatedSeconds, 2.0 / 60.0, 1e-6);
}

TEST_F(ApplicationLoop, StopsWhenQuitIsRequestedAndSaysSoOnce) {
    Application app(ApplicationSettings{});
    int quitting = 0;
    app.Quitting.Add([&] { ++quitting; });
    app.AddFrameHandler(FramePhase::Behaviours, [&] {
        // The quit comes in the middle of frame 3, and that frame still counts in the summary.
        if (Time::FrameCount() == 3) {
            app.RequestQuit();
        }
    });
    const RunSummary summary = app.Run();
    EXPECT_EQ(summary.Frames, 3);
    EXPECT_EQ(summary.Reason, StopReason::QuitRequested);
    EXPECT_EQ(quitting, 1);
}

TEST_F(ApplicationLoop, ASignalStopsTheLoopAtTheEndOfTheFrameItArrivesIn) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(StopSignals::Name(signal));
        // Time is shared by both rounds, so it is reset to let the handler's wait for frame 3
        // start from zero again.
        Time::Reset();
        ApplicationSettings settings;
        settings.MaxFrames = 1000;
        Application app(settings);
        int quitting = 0;
        int rendered = 0;
        app.Quitting.Add([&] { ++quitting; });
        app.AddFrameHandler(FramePhase::Services, [&] {
            if (Time::FrameCount() == 3) {
                // raise runs the installed handler before it returns, so the signal arrives during
                // Services, with Behaviours through Render still to come. That makes the render
                // count of 3 proof that the frame was finished.
                std::raise(signal);
            }
        });
        app.AddFrameHandler(FramePhase::Render, [&] { ++rendered; });
        LogCapture log;

        const RunSummary summary = app.Run();

        EXPECT_EQ(summary.Frames, 3);
        EXPECT_EQ(rendered, 3) << "the frame the signal arrived in runs to its end";
        EXPECT_EQ(summary.Reason, StopReason::Signal);
        EXPECT_EQ(summary.Signal, signal);
        EXPECT_EQ(quitting, 1);
        ASSERT_FALSE(log.Lines().empty());
        EXPECT_EQ(log.Lines().back().text,
                  std::string("Stopped by ") + StopSignals::Name(signal) + " after frame 3.");
    }
}

TEST_F(ApplicationLoop, ASignalOfAnEarlierRunDoesNotStopTheNextAndTheHandlersGoBackAfterTheRun) {
    struct sigaction before {};
    // With a null new action, sigaction only reads the current handler. The struct keyword in the
    // declaration is needed because a function has the same name.
    sigaction(SIGTERM, nullptr, &before);
    {
        ApplicationSettings settings;
        settings.MaxFrames = 100;
        Application app(settings);
        app.AddFrameHandler(FramePhase::Behaviours, [] {
            if (Time::FrameCount() == 1) {
                std::raise(SIGTERM);
            }
        });
        ASSERT_EQ(app.Run().Frames, 1);
    }
    struct sigaction after {};
    sigaction(SIGTERM, nullptr, &after);
    // Compared after the first application is gone; it must have put back the handler it found.
    EXPECT_EQ(after.sa_handler, before.sa_handler);

    // If the SIGTERM of the first run were still remembered, this run would end early with the
    // reason Signal instead of reaching its limit of 5.
    ApplicationSettings settings;
    settings.MaxFrames = 5;
    Application next(settings);
    const RunSummary summary = next.Run();
    EXPECT_EQ(summary.Frames, 5);
    EXPECT_EQ(summary.Reason, StopReason::FrameLimit);
}

TEST(StopSignalsListen, NestedListensKeepTheHandlersUntilTheOutermostEnds) {
    struct sigaction before {};
    sigaction(SIGINT, nullptr, &before);
    {
        const StopSignals::Listen outer;
        { const StopSignals::Listen inner; }
        // The inner listen has already ended. Had it put the old handlers back, this raise would
        // meet the default action and end the test process.
        std::raise(SIGINT);
        EXPECT_EQ(StopSignals::Received(), SIGINT);
    }
    // Clears the shared record, so the SIGINT raised here is not left for a later test in the same
    // process.
    StopSignals::Clear();
    struct sigaction after {};
    sigaction(SIGINT, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST_F(ApplicationLoop, PauseNotificationsFireOnChangeOnly) {
    Application app(ApplicationSettings{});
    std::vector<bool> changes;
    app.PauseChanged.Add([&](bool paused) { changes.push_back(paused); });
    app.SetPaused(true);
    app.SetPaused(true);
    app.SetPaused(false);
    // Three calls give two notifications, because the second call repeats the state already set.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Application::Current(), &app);
}

} // namespace
} // namespace engine
