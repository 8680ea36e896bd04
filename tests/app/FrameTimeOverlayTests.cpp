/*
 * Checks the frame time overlay in two parts: the averaging of frame times on its own, and the
 * overlay inside a running level, switched on and off by F3. The second part replaces both the
 * input and the clock, so the frame of each key press and the measured frame rate are fixed in
 * advance.
 */
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>

#include "FrameTimeOverlay.h"
#include "container/Scope.h"
#include "core/world/EcsRuntimeService.h"
#include "ecs/World.h"
#include "engine/input/IInputSource.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "scenes/GameSession.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

TEST(FrameTimeStats, AveragesTheFramesOfAnInterval) {
    FrameTimeStats stats;
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(stats.Due());
        // The arguments are seconds: the frame's length, then its simulation and rendering time.
        // Three frames of 0.1 s give 3 / 0.3 = 10 fps, and 0.02 s is shown as 20.00 ms.
        stats.AddFrame(0.1, 0.02, 0.05);
    }
    ASSERT_TRUE(stats.Due());
    EXPECT_EQ(stats.TakeText(12, 5, 640),
              "fps 10.0\nsimulation 20.00 ms\nrendering 50.00 ms\nentities 12\ndraw calls 5\ntriangles 640");
    EXPECT_FALSE(stats.Due()) << "a new interval starts";
    // One frame of 0.3 s gives 3.3 fps, which shows that the earlier three frames no longer count.
    stats.AddFrame(0.3, 0.001, 0.002);
    EXPECT_EQ(stats.TakeText(0, 0, 0),
              "fps 3.3\nsimulation 1.00 ms\nrendering 2.00 ms\nentities 0\ndraw calls 0\ntriangles 0");
}

// Presses F3 in the frames asked for.
class F3Presses : public engine::IInputSource {
public:
    explicit F3Presses(std::set<int> frames) : _frames(std::move(frames)) {}
    void Poll() override {
        // Frames are counted from 0 by calls of Poll, so the test's step counts hold only with one
        // call per frame.
        if (_frames.count(_frame++) > 0) {
            engine::Input::RequestOverlayToggle();
        }
    }

private:
    std::set<int> _frames;
    int _frame = 0;
};

// Looks the overlay up anew on each call, as F3 makes it come and go; null means it is not shown.
const engine::Text* ShownFigures() {
    const engine::GameObject* overlay = engine::GameObject::Find(FrameTimeOverlay::OBJECT_NAME);
    return overlay == nullptr ? nullptr : overlay->GetComponentInChildren<engine::Text>();
}

TEST(FrameTimeOverlay, F3ShowsTheLevelsFiguresAndHidesThem) {
    // The fixture's own script is replaced, so it must not answer offers through it.
    Tests::Support::LevelFixture level(Tests::Support::LevelSettings{.AnswerPicks = false});
    constexpr int SHOW_FRAME = 5;
    // The clock is read three times a frame: 30 frames make an interval whatever the machine's speed.
    constexpr double SECONDS_PER_READING = FrameTimeStats::UPDATE_INTERVAL / 90.0;
    constexpr int FRAMES_TO_FIGURES = 31;
    // Frame 5 + 31 + 10 = 46, late enough for the figures to be read before the second press.
    constexpr int HIDE_FRAME = SHOW_FRAME + FRAMES_TO_FIGURES + 10;
    level.Session().Host().SetInputSource(std::make_unique<F3Presses>(std::set<int>{SHOW_FRAME, HIDE_FRAME}));
    // Held through a shared pointer so that copies of the clock function continue one count.
    auto readings = std::make_shared<int>(0);
    FrameTimeOverlay::Install(level.Session(), [readings] { return ++*readings * SECONDS_PER_READING; });

    // Runs frames 0 to 4, so the press in frame 5 falls into the single step that follows.
    level.StepFrames(SHOW_FRAME);
    EXPECT_EQ(ShownFigures(), nullptr) << "off until F3";
    level.StepFrames(1);
    ASSERT_NE(ShownFigures(), nullptr);
    EXPECT_EQ(ShownFigures()->GetText().find("entities"), std::string::npos) << "no figures before an interval";

    level.StepFrames(FRAMES_TO_FIGURES);
    const std::string text = ShownFigures()->GetText();
    const int entities = level.World().GetEntitiesCount();
    // A frame takes three readings, a thirtieth of the interval, so 120 fps corresponds to an
    // interval of 0.25 s.
    EXPECT_NE(text.find("fps 120.0"), std::string::npos) << text;
    EXPECT_NE(text.find("simulation "), std::string::npos) << text;
    EXPECT_NE(text.find("rendering "), std::string::npos) << text;
    EXPECT_NE(text.find("entities " + std::to_string(entities)), std::string::npos)
        << text << " (the level has " << entities << ")";

    // Steps the 10 frames 37 to 46, the last of which holds the second press.
    level.StepFrames(HIDE_FRAME - SHOW_FRAME - FRAMES_TO_FIGURES);
    EXPECT_EQ(ShownFigures(), nullptr) << "F3 again hides it";
}

} // namespace
} // namespace app
