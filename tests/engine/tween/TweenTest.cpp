/*
 * Checks single tweens: exact end values, easing, the two clocks, delays, callbacks, killing and
 * bad arguments. Tweens::To() takes a getter, a setter, an end value and a duration, and the
 * manager then advances the tween once per Frame(), 0.1 s by default, until it ends. The handles
 * only observe and control: a tween runs on when its handle is thrown away. Getters, setters and
 * callbacks point at locals of the test, which must live as long as frames are run.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "engine/FrameFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

using Tweening = FrameFixture;

// Leaves the ease at its default, OutQuad, so tests that expect proportional values set Linear
// themselves.
Tween FloatTween(float* value, float endValue, float duration) {
    return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, endValue, duration);
}

TEST_F(Tweening, ReachesTheEndValueExactlyAtItsDuration) {
    struct Case {
        float from;
        float to;
        float duration;
        float frame;
        int frames;
    };
    // Adding 0.1 ten times or 1/60 sixty times in floating point need not give exactly 1, yet the
    // tween must end on that very frame. The third case steps over its end, as three frames make
    // 0.3 s against a duration of 0.25 s.
    const Case cases[] = {
        {0.1f, 0.3f, 1.0f, 0.1f, 10},
        {0.0f, 7.3f, 1.0f, 1.0f / 60.0f, 60},
        {5.0f, -2.0f, 0.25f, 0.1f, 3},
    };
    for (const Case& c : cases) {
        float value = c.from;
        const Tween tween = FloatTween(&value, c.to, c.duration).SetEase(Ease::Linear);
        Frames(c.frames - 1, c.frame);
        // One frame before the end the value must still be short of the target, so ending early
        // fails as well as ending late.
        EXPECT_NE(value, c.to);
        EXPECT_TRUE(tween.IsActive());
        Frame(c.frame);
        // Exact comparison is intended: start plus difference can be off by a rounding step, so
        // the last write has to be the end value itself.
        EXPECT_EQ(value, c.to) << c.duration << " s at " << c.frame << " s a frame";
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    }
}

TEST_F(Tweening, VectorColourAndRotationTweensEndExactly) {
    glm::vec2 size(1.0f, 2.0f);
    glm::vec3 position(0.0f);
    glm::vec4 colour(1.0f, 1.0f, 1.0f, 1.0f);
    // GLM takes w first here, so this is the identity rotation.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    const glm::vec2 sizeEnd(3.3f, 0.7f);
    const glm::vec3 positionEnd(1.1f, -2.2f, 3.3f);
    const glm::vec4 colourEnd(0.2f, 0.4f, 0.6f, 0.0f);
    const glm::quat rotationEnd = Euler(0.0f, -90.0f, 0.0f);
    Tweens::To([&] { return size; }, [&](glm::vec2 v) { size = v; }, sizeEnd, 0.3f);
    Tweens::To([&] { return position; }, [&](glm::vec3 v) { position = v; }, positionEnd, 0.3f);
    Tweens::To([&] { return colour; }, [&](glm::vec4 v) { colour = v; }, colourEnd, 0.3f);
    Tweens::To([&] { return rotation; }, [&](glm::quat v) { rotation = v; }, rotationEnd, 0.3f);
    Frames(3);
    EXPECT_EQ(size, sizeEnd);
    EXPECT_EQ(position, positionEnd);
    EXPECT_EQ(colour, colourEnd);
    EXPECT_EQ(rotation, rotationEnd);
}

TEST_F(Tweening, RotationTurnsAlongTheShorterArc) {
    // From 170 to -170 degrees it is 20 degrees across 180 but 340 the other way. After 0.1 s of
    // 0.2 s a linear turn has covered 10 degrees.
    glm::quat rotation = Euler(0.0f, 170.0f, 0.0f);
    const glm::quat start = rotation;
    Tweens::To([&] { return rotation; }, [&](glm::quat v) { rotation = v; }, Euler(0.0f, -170.0f, 0.0f), 0.2f)
        .SetEase(Ease::Linear);
    Frame();
    EXPECT_NEAR(Angle(start, rotation), 10.0f, 0.01f) << "halfway through the 20 degrees, not the 340";
}

TEST_F(Tweening, EasesShapeTheProgress) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The expected values come from the curves: InQuad gives 0.5 * 0.5 = 0.25 and OutQuad mirrors
    // it as 1 - 0.25 = 0.75. InOutQuad at 0.25 gives 2 * 0.0625 = 0.125. The Back eases leave the
    // range 0 to 1 on purpose, so progress must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},       {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f},   {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.25f, 0.0625f}, {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},  {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.08770f},
        {Ease::OutBack, 0.5f, 1.08770f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f) << static_cast<int>(c.ease) << " at " << c.t;
        // Whatever the shape between, a curve has to begin at 0 and end at 1, or a tween would
        // jump at its start or end.
        EXPECT_NEAR(ApplyEase(c.ease, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(ApplyEase(c.ease, 1.0f), 1.0f, 1e-6f);
    }
    // 99 names no ease, and such a value is refused instead of falling back to some curve.
    EXPECT_THROW(ApplyEase(static_cast<Ease>(99), 0.5f), std::out_of_range);
}

TEST_F(Tweening, MidpointFollowsTheEase) {
    float linear = 0.0f;
    float eased = 0.0f;
    FloatTween(&linear, 10.0f, 1.0f).SetEase(Ease::Linear);
    FloatTween(&eased, 10.0f, 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(linear, 5.0f);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, hence 7.5 of 10.
    EXPECT_FLOAT_EQ(eased, 7.5f) << "OutQuad by default";
}

TEST_F(Tweening, UnscaledTweenRunsWhileTimeScaleIsZeroAndScaledWaits) {
    float scaled = 0.0f;
    float unscaled = 0.0f;
    FloatTween(&scaled, 1.0f, 0.5f);
    FloatTween(&unscaled, 1.0f, 0.5f).SetUpdate(true);
    Time::SetTimeScale(0.0f);
    Frames(5);
    EXPECT_EQ(unscaled, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
    Time::SetTimeScale(1.0f);
    Frames(5);
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(Tweening, DoesNotAdvanceInTheFrameItIsMadeIn) {
    // The two halves of Frame() are written out so that the tween can be made between them, after
    // the clock has moved but before the update.
    Time::Advance(FRAME);
    int writes = 0;
    Tweens::To([] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f);
    TweenManager::Update();
    EXPECT_EQ(writes, 0);
    Frame();
    EXPECT_EQ(writes, 1);
}

TEST_F(Tweening, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    const Tween tween = FloatTween(&value, 10.0f, 0.2f).SetEase(Ease::Linear).SetDelay(0.2f);
    Frame();
    EXPECT_FALSE(tween.IsPlaying());
    // Changed during the delay: had the tween read its start when it was made, it would run from 0
    // and show 5 at its halfway point instead of 7.
    value = 4.0f;
    Frame();
    EXPECT_TRUE(tween.IsPlaying());
    // The delay ends exactly here, so the tween is playing but has covered no distance. The next
    // two frames go from 4 to 7 to 10.
    EXPECT_FLOAT_EQ(value, 4.0f);
    Frame();
    EXPECT_FLOAT_EQ(value, 7.0f);
    Frame();
    EXPECT_EQ(value, 10.0f);
}

TEST_F(Tweening, CallbacksRunPerStepAndCompletionOnce) {
    float value = 0.0f;
    int updates = 0;
    int completions = 0;
    FloatTween(&value, 1.0f, 0.3f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Frames(10);
    // Three steps of 0.1 s fill the 0.3 s, the finishing step included; the seven frames after
    // that add nothing.
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, KillStopsEverythingAndKillCompleteJumpsToTheEnd) {
    float killed = 0.0f;
    float completed = 0.0f;
    int killedCalls = 0;
    int completions = 0;
    Tween first =
        FloatTween(&killed, 1.0f, 1.0f).OnUpdate([&] { ++killedCalls; }).OnComplete([&] { ++killedCalls; });
    Tween second = FloatTween(&completed, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    Frame();
    const float frozen = killed;
    first.Kill();
    second.Kill(true);
    EXPECT_EQ(completed, 1.0f);
    EXPECT_EQ(completions, 1);
    Frames(20);
    EXPECT_EQ(killed, frozen);
    // The one call is the OnUpdate of the single frame before the kill; a plain Kill() does not
    // run OnComplete.
    EXPECT_EQ(killedCalls, 1);
    EXPECT_EQ(completions, 1);

    // Handles of dead tweens stay usable: completing again, or changing settings, does nothing and
    // does not bring the tween back. A default-made handle counts as inactive too.
    second.Kill(true);
    first.SetEase(Ease::InQuad).SetDelay(1.0f).OnComplete([&] { ++completions; });
    EXPECT_FALSE(first.IsActive());
    EXPECT_FALSE(Tween().IsActive());
    EXPECT_EQ(completions, 1);
}

TEST_F(Tweening, CallbacksMayKillAndMakeTweensDuringUpdate) {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    // Declared ahead of the tween whose callback captures it by reference, and filled in before
    // the first frame runs that callback.
    Tween later;
    FloatTween(&a, 1.0f, 1.0f).OnUpdate([&] {
        later.Kill();
        if (c == 0.0f) {
            FloatTween(&c, 1.0f, 0.1f).SetEase(Ease::Linear);
            // Keeps the next call of this callback from making another tween. The new tween must
            // not overwrite the -1 within this update.
            c = -1.0f;
        }
    });
    later = FloatTween(&b, 1.0f, 1.0f);
    Frame();
    EXPECT_EQ(b, 0.0f) << "killed before its turn in the same update";
    EXPECT_EQ(c, -1.0f) << "made during the update, runs from the next frame";
    // The tweens of a and c remain; the one of b was killed.
    EXPECT_EQ(TweenManager::ActiveCount(), 2u);
    Frame();
    EXPECT_EQ(c, 1.0f);
}

TEST_F(Tweening, ThrowingCallbackIsLoggedAndEndsOnlyItsTween) {
    const LogCapture log;
    float failing = 0.0f;
    float other = 0.0f;
    FloatTween(&failing, 1.0f, 1.0f).OnUpdate([] { throw std::runtime_error("bad step"); });
    FloatTween(&other, 1.0f, 0.2f);
    EXPECT_NO_THROW(Frames(2));
    EXPECT_TRUE(log.ContainsError("bad step"));
    // Two frames pass, so a tween that stayed alive after its exception would have logged twice.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(other, 1.0f);
}

TEST_F(Tweening, BadArgumentsAreRejected) {
    float value = 0.0f;
    EXPECT_THROW(FloatTween(&value, 1.0f, -1.0f), std::out_of_range);
    // An empty getter is refused when the tween is made, not later when its start value would be
    // read.
    EXPECT_THROW(Tweens::To(
                     std::function<float()>(), [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    EXPECT_THROW(FloatTween(&value, 1.0f, 1.0f).SetDelay(-0.5f), std::out_of_range);
}

TEST_F(Tweening, ResetKillsEverythingWithoutCallbacks) {
    float value = 0.0f;
    int completions = 0;
    const Tween tween = FloatTween(&value, 1.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenManager::Reset();
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
    EXPECT_FALSE(tween.IsActive());
    // Two seconds, twice the duration, so a tween that survived Reset() would have written its
    // value and completed.
    Frames(20);
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(completions, 0);
}

} // namespace
} // namespace engine
