#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class ApplicationLoop : public ::testing::Test {
protected:
    void SetUp() override { Time::Reset(); }
    void TearDown() override { Time::Reset(); }
};

TEST_F(ApplicationLoop, RunsThePhasesOfAFrameInOrderWithTimeAdvancedAfterInput) {
    ApplicationSettings settings;
    settings.MaxFrames = 2;
    Application app(settings);
    std::vector<std::string> journal;
    const std::vector<std::pair<FramePhase, std::string>> phases = {
        {FramePhase::Render, "render"},         {FramePhase::Destroy, "destroy"},
        {FramePhase::Animation, "animation"},   {FramePhase::Tasks, "tasks"},
        {FramePhase::Behaviours, "behaviours"}, {FramePhase::Services, "services"},
        {FramePhase::Physics, "physics"},       {FramePhase::Input, "input"},
    };
    for (const auto& [phase, name] : phases) {
        app.AddFrameHandler(phase, [&journal, name = name] {
            journal.push_back(name + "@" + std::to_string(Time::FrameCount()));
        });
    }

    const RunSummary summary = app.Run();

    const std::vector<std::string> oneFrame = {"input@0", "physics@1",   "services@1", "behaviours@1",
                                               "tasks@1", "animation@1", "destroy@1",  "render@1"};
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
        if (Time::FrameCount() == 3) {
            app.RequestQuit();
        }
    });
    EXPECT_EQ(app.Run().Frames, 3);
    EXPECT_EQ(quitting, 1);
}

TEST_F(ApplicationLoop, PauseNotificationsFireOnChangeOnly) {
    Application app(ApplicationSettings{});
    std::vector<bool> changes;
    app.PauseChanged.Add([&](bool paused) { changes.push_back(paused); });
    app.SetPaused(true);
    app.SetPaused(true);
    app.SetPaused(false);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(Application::Current(), &app);
}

} // namespace
} // namespace engine
