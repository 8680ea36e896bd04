/*
 * Checks that a sequence places tweens, pauses and callbacks on one timeline and plays them in
 * order, whatever the frame length. Bar() and Build() make the pieces, whose callbacks go through
 * Note() into the events list, and the tests compare that list with the frames they expect. Frames
 * last 0.1 s by default, so a position on the timeline turns directly into a frame number. Tweens
 * write through pointers to locals, which must outlive the frames that are run.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/FrameFixture.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Records what happened and in which frame, so order and timing read as one list.
class TweenSequences : public FrameFixture {
protected:
    // Gives entries such as "gold@2", meaning that gold finished in the second frame since the
    // clocks were reset.
    void Note(const std::string& what) { events.push_back(what + "@" + std::to_string(Time::FrameCount())); }

    // Linear easing makes the value equal to the elapsed share of the duration, so half the time
    // gives 0.5. The name is captured by copy because the callback runs after this call has
    // returned.
    Tween Bar(float* value, float endValue, float duration, const std::string& name) {
        return Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, endValue, duration)
            .SetEase(Ease::Linear)
            .OnComplete([this, name] { Note(name); });
    }

    // A fill, then a mark, a pause, a second bar and a last mark.
    Sequence Build(float* gold, float* red) {
        // The timeline is gold from 0 to 0.2 s, a pause up to 0.4 s and red up to 0.6 s. At 0.1 s
        // a frame, gold and its mark fall in frame 2, red and the end in frame 6.
        Sequence sequence = Tweens::Sequence();
        sequence.Append(Bar(gold, 1.0f, 0.2f, "gold"))
            .AppendCallback([this] { Note("icon"); })
            .AppendInterval(0.2f)
            .Append(Bar(red, 1.0f, 0.2f, "red"))
            .AppendCallback([this] { Note("next"); })
            .OnComplete([this] { Note("done"); });
        return sequence;
    }

    std::vector<std::string> events;
};

TEST_F(TweenSequences, RunTweensIntervalsAndCallbacksInOrderAndOnTime) {
    float gold = 0.0f;
    float red = 0.0f;
    const Sequence sequence = Build(&gold, &red);
    Frame();
    EXPECT_FLOAT_EQ(gold, 0.5f);
    EXPECT_TRUE(sequence.IsPlaying());
    // Brings the time to 0.4 s, the very point where red begins, so it must still be exactly 0.
    Frames(3);
    EXPECT_EQ(red, 0.0f) << "still in the pause";
    Frame();
    EXPECT_FLOAT_EQ(red, 0.5f);
    Frames(5);
    EXPECT_EQ(events, (std::vector<std::string>{"gold@2", "icon@2", "red@6", "next@6", "done@6"}));
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(TweenManager::ActiveCount(), 0u);
}

TEST_F(TweenSequences, OneLongFrameRunsEverythingInOrder) {
    float gold = 0.0f;
    float red = 0.0f;
    Build(&gold, &red);
    // Five seconds cover the whole 0.6 s, so one update has to run the five events in timeline
    // order, with the same frame number.
    Frame(5.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"gold@1", "icon@1", "red@1", "next@1", "done@1"}));
    EXPECT_EQ(gold, 1.0f);
    EXPECT_EQ(red, 1.0f);
}

TEST_F(TweenSequences, ChainedTweensOfOneValueStartWhereThePreviousEnded) {
    float angle = 0.0f;
    std::vector<float> written;
    const auto step = [&](float endValue) {
        return Tweens::To([&] { return angle; },
                          [&](float v) {
                              angle = v;
                              written.push_back(v);
                          },
                          endValue, 0.1f)
            .SetEase(Ease::Linear);
    };
    Tweens::Sequence().Append(step(-90.0f)).Append(step(0.0f));
    // Both 0.1 s steps fit into this frame, and each writes just its end value. The second step
    // returns to 0, the value angle had at the beginning, so it must start from the -90 left by
    // the first and still be written.
    Frame(1.0f);
    EXPECT_EQ(written, (std::vector<float>{-90.0f, 0.0f}));
}

TEST_F(TweenSequences, JoinAndInsertPlaceTweensInTime) {
    float appended = 0.0f;
    float joined = 0.0f;
    float inserted = 0.0f;
    // Join starts with the tween appended before it, at 0.1 s, and so ends at 0.2 s, while
    // appended runs to 0.3 s. Insert takes an absolute time and ends at 0.1 s, ahead of tweens
    // that were added earlier.
    Tweens::Sequence()
        .AppendInterval(0.1f)
        .Append(Bar(&appended, 1.0f, 0.2f, "appended"))
        .Join(Bar(&joined, 1.0f, 0.1f, "joined"))
        .Insert(0.0f, Bar(&inserted, 1.0f, 0.1f, "inserted"));
    Frames(4);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted@1", "joined@2", "appended@3"}));
}

TEST_F(TweenSequences, ZeroLengthTweenTakesEffectInItsPlace) {
    float fill = 0.5f;
    // Starts at a value the fill cannot produce, so the final check also proves that the callback
    // ran, and ran after the fill.
    float seen = -1.0f;
    Tweens::Sequence().AppendInterval(0.1f).Append(Bar(&fill, 0.0f, 0.0f, "fill")).AppendCallback([&] {
        seen = fill;
    });
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"fill@1"}));
    EXPECT_EQ(seen, 0.0f);
}

TEST_F(TweenSequences, KillStopsItsTweensAndKillCompleteRunsTheRestInOrder) {
    float gold = 0.0f;
    float red = 0.0f;
    Sequence killed = Build(&gold, &red);
    Frame();
    killed.Kill();
    Frames(10);
    EXPECT_FLOAT_EQ(gold, 0.5f);
    EXPECT_TRUE(events.empty());

    float gold2 = 0.0f;
    float red2 = 0.0f;
    Sequence completed = Build(&gold2, &red2);
    Frame();
    completed.Kill(true);
    // One frame before the first kill, ten after it and one more make twelve. The remaining steps
    // run inside Kill(true), so they share that frame number.
    EXPECT_EQ(events, (std::vector<std::string>{"gold@12", "icon@12", "red@12", "next@12", "done@12"}));
    EXPECT_EQ(red2, 1.0f);
    // The sequence is already finished, so completing it again must not repeat its callbacks.
    completed.Kill(true);
    EXPECT_EQ(events.size(), 5u);
}

TEST_F(TweenSequences, KilledSequenceTakesItsTweensWithIt) {
    float value = 0.0f;
    Tween child = Bar(&value, 1.0f, 1.0f, "child");
    Sequence sequence = Tweens::Sequence();
    // The local handle still refers to the same tween after the append, so it can show that the
    // tween died with its sequence.
    sequence.Append(child);
    sequence.Kill();
    EXPECT_FALSE(child.IsActive());
    child.Kill(true);
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequences, CallbackThatKillsItsSequenceStopsIt) {
    float red = 0.0f;
    Sequence sequence = Tweens::Sequence();
    // The callback captures the local handle by reference, so that handle must stay alive while
    // frames run. It kills the sequence at time 0, which leaves out both red and OnComplete.
    sequence.AppendCallback([&] { sequence.Kill(); }).Append(Bar(&red, 1.0f, 0.1f, "red")).OnComplete([this] {
        Note("done");
    });
    Frames(3);
    EXPECT_EQ(red, 0.0f);
    EXPECT_TRUE(events.empty());
}

TEST_F(TweenSequences, UnscaledSequenceRunsWhileTimeScaleIsZero) {
    float gold = 0.0f;
    float red = 0.0f;
    // The setting on the sequence governs its children too: the bars inside are not set to
    // unscaled time themselves.
    Build(&gold, &red).SetUpdate(true);
    float scaled = 0.0f;
    Tweens::Sequence().Append(Bar(&scaled, 1.0f, 0.1f, "scaled"));
    Time::SetTimeScale(0.0f);
    Frames(6);
    EXPECT_EQ(red, 1.0f);
    EXPECT_EQ(scaled, 0.0f);
}

TEST_F(TweenSequences, MisuseIsRejected) {
    float value = 0.0f;
    Sequence first = Tweens::Sequence();
    const Tween shared = Bar(&value, 1.0f, 1.0f, "shared");
    first.Append(shared);
    EXPECT_THROW(Tweens::Sequence().Append(shared), std::logic_error) << "a tween belongs to one sequence";

    const Tween running = Bar(&value, 1.0f, 1.0f, "running");
    // Starts both the free tween and the first sequence, which the next two checks rely on.
    Frame();
    EXPECT_THROW(Tweens::Sequence().Append(running), std::logic_error) << "a running tween cannot join";
    EXPECT_THROW(first.AppendInterval(1.0f), std::logic_error) << "a started sequence cannot grow";
    EXPECT_THROW(Tweens::Sequence().AppendInterval(-1.0f), std::out_of_range);
    EXPECT_THROW(Tweens::Sequence().Insert(-1.0f, Tween()), std::out_of_range);

    Sequence dead = Tweens::Sequence();
    dead.Kill();
    const Tween orphan = Bar(&value, 1.0f, 1.0f, "orphan");
    // Unlike the misuses above this does not throw, but it kills the tween so that it cannot run
    // on alone.
    dead.Append(orphan);
    EXPECT_FALSE(orphan.IsActive()) << "a tween given to a dead sequence dies with it";
}

} // namespace
} // namespace engine
