/*
 * Checks that ResetEngineState puts the process-wide facilities back to their starting state. The
 * test seeds the engine, notes the first random draw, dirties scenes, physics, tweens, tasks,
 * input, screen, time, clock, signals and the generator, then resets with the same seed and reads
 * them back. Since this state is static, whatever survived a reset would leak into later tests in
 * the same process.
 */
#include <gtest/gtest.h>

#include "engine/app/EngineState.h"
#include "engine/app/StopSignals.h"
#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Task.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Waits far longer than the test runs, so the task is still pending when the reset comes.
Task<> WaitLong() {
    co_await Delay(100.0f);
}

// What a run leaves behind in every process-wide facility.
void DirtyEveryFacility(float& tweened) {
    SceneManager::RegisterBuilder("Left", [](Scene& scene) {
        GameObject& body = scene.CreateObject("Body");
        body.AddComponent<SphereCollider>(0.5f);
        body.AddComponent<Rigidbody>();
    });
    SceneManager::LoadScene("Left");
    Physics::Step(1.0f / 60.0f);
    // The lambdas hold the caller's variable by reference, so it has to outlive the tween.
    Tweens::To([&] { return tweened; }, [&](float v) { tweened = v; }, 1.0f, 10.0f);
    WaitLong().Forget();
    Input::PressPointer(1, {10.0f, 10.0f});
    Input::RequestQuit();
    Screen::SetSize(100, 200);
    Time::SetTimeScale(0.5f);
    Time::Advance(0.25f);
    Clock::SetSource([] { return int64_t{7}; });
    StopSignals::Record(15);
    Random::Value();
}

TEST(ResetEngineState, LeavesEveryFacilityAsInAFreshRun) {
    ResetEngineState(99);
    // First value of the sequence for seed 99. The dirtying step draws again, so only reseeding
    // can bring this value back.
    const float firstDraw = Random::Value();
    float tweened = 0.0f;
    DirtyEveryFacility(tweened);

    ResetEngineState(99);

    EXPECT_TRUE(SceneManager::LoadedScenes().empty());
    EXPECT_FALSE(SceneManager::HasBuilder("Left"));
    EXPECT_EQ(Physics::BodyCount(), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_EQ(TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(Input::IsPointerHeld(1));
    EXPECT_FALSE(Input::QuitRequested());
    EXPECT_EQ(Screen::Width(), Screen::DEFAULT_WIDTH);
    EXPECT_EQ(Screen::Height(), Screen::DEFAULT_HEIGHT);
    EXPECT_EQ(Time::FrameCount(), 0);
    EXPECT_EQ(Time::TimeSinceStart(), 0.0);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_NE(Clock::NowTicks(), 7);
    EXPECT_EQ(StopSignals::Received(), 0);
    EXPECT_EQ(Random::Value(), firstDraw) << "the generator starts again from the seed";
    ResetEngineState();
}

} // namespace
} // namespace engine
