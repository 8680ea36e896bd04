/*
 * Checks the wave service one tick at a time: the steps from a running wave to its popup, the
 * start of the next wave, the periodic progress reports, the win and the early end of a level.
 * Each test starts a level with short waves, advances frames until a state or popup appears, and
 * then compares the waves model and the journal with what is expected. Enemies are added only
 * where a wave must be held in FinishThem, since a field without enemies lets it pass at once.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/waves/WavesFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/Object.h"

namespace {

using Data::WaveState;
using Services::Core::WavesService;
using Tests::Waves::WavesFixture;

// As a float, so it can be multiplied into a frame length.
constexpr float PERIOD = static_cast<float>(WavesService::TRACK_PART_PERIOD);

class WavesServiceTest : public WavesFixture {};

TEST_F(WavesServiceTest, AWaveOfNoDurationMovesToFinishThemOnItsFirstTick) {
    Start({0.0f, 10.0f});

    Frame();

    EXPECT_EQ(_waves.WaveState, WaveState::FinishThem);
}

// With no enemy alive: FinishThem on the tick the duration runs out, Finished on the next, and the
// wave-cleared routine takes Finished to WaitForStartNextWave in the tick that handles it.
TEST_F(WavesServiceTest, AfterTheDurationEachTickTakesOneStepTowardsThePopup) {
    Start({1.0f, 10.0f});
    ASSERT_TRUE(FramesUntil(WaveState::FinishThem));
    EXPECT_GE(_waves.WaveTime, 1.0f);

    // The last state appears twice because the routine is then waiting out its delay, so a further
    // tick changes nothing.
    const std::vector<WaveState> expected = {WaveState::Finished, WaveState::WaitForStartNextWave,
                                             WaveState::WaitForStartNextWave};
    for (size_t tick = 0; tick < expected.size(); ++tick) {
        SCOPED_TRACE("tick " + std::to_string(tick + 1) + " after FinishThem");
        Frame();
        EXPECT_EQ(_waves.WaveState, expected[tick]);
        // Exactly the duration, although the clock may have run past it within the last frame: the
        // overshoot is cut off.
        EXPECT_EQ(_waves.WaveTime, 1.0f);
    }
}

TEST_F(WavesServiceTest, FinishThemLastsWhileAnyEnemyIsAlive) {
    Start({1.0f, 10.0f});
    engine::GameObject& first = AddEnemy();
    engine::GameObject& second = AddEnemy();
    ASSERT_TRUE(FramesUntil(WaveState::FinishThem));

    // Two seconds with both enemies alive, then two more with one left, so neither the passing of
    // time nor a single removal ends the state.
    Frames(120);
    _ecsModel.RemoveUnit(&first);
    Frames(120);
    EXPECT_EQ(_waves.WaveState, WaveState::FinishThem);

    _ecsModel.RemoveUnit(&second);
    Frame();
    EXPECT_EQ(_waves.WaveState, WaveState::Finished);
}

TEST_F(WavesServiceTest, WaveTimeReadsAsTheDurationInEveryStateButInProgress) {
    // A single wave, so the popup reached below is the victory screen and closing it wins the
    // level.
    Start({2.0f});
    engine::GameObject& enemy = AddEnemy();
    const auto expectPinned = [this](const char* when) {
        SCOPED_TRACE(when);
        Frames(5);
        EXPECT_EQ(_waves.WaveTime, 2.0f);
    };
    ASSERT_TRUE(FramesUntil(WaveState::FinishThem));
    expectPinned("finish them");
    _ecsModel.RemoveUnit(&enemy);
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    expectPinned("waiting for the popup");
    ASSERT_TRUE(FramesUntilPopup());
    expectPinned("popup open");
    ClosePopup();
    expectPinned("level won");
}

TEST_F(WavesServiceTest, ThePopupComesOneScaledSecondAfterTheWaveWasCleared) {
    Start({1.0f, 10.0f});
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    const double cleared = engine::Time::TimeSinceStart();

    ASSERT_TRUE(FramesUntilPopup());

    const double waited = engine::Time::TimeSinceStart() - cleared;
    EXPECT_GE(waited, WavesService::WAVE_FINISHED_DELAY);
    // The wait can end only on a frame, so up to two frames, about 0.033 seconds, are allowed on
    // top of the delay.
    EXPECT_LE(waited, WavesService::WAVE_FINISHED_DELAY + 2.0f * FRAME);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(_journal.Entries, std::vector<std::string>{"start new wave sound"});
    EXPECT_EQ(_buttonText->GetText(), "START WAVE");
}

TEST_F(WavesServiceTest, TheDelayBeforeThePopupStandsStillWhileTimeIsStopped) {
    Start({1.0f, 10.0f});
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));

    engine::Time::SetTimeScale(0.0f);
    // Three seconds' worth of frames, well past the delay if it counted frames instead of scaled
    // time.
    Frames(180);
    EXPECT_FALSE(PopupShown());

    engine::Time::SetTimeScale(1.0f);
    // 70 frames are about 1.17 seconds: enough for the whole delay with a little slack.
    EXPECT_TRUE(FramesUntilPopup(70));
}

TEST_F(WavesServiceTest, ClosingThePopupStartsTheNextWaveOnTheFollowingTick) {
    Start({1.0f, 5.0f});
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    ASSERT_TRUE(FramesUntilPopup());

    ClosePopup();
    // Closing only sets the state; the index, the clock and the new wave's duration change on the
    // next tick.
    EXPECT_EQ(_waves.WaveState, WaveState::StartNextWave);
    Frame();

    EXPECT_EQ(_waves.CurrentWaveIndex, 1);
    EXPECT_EQ(_waves.WaveState, WaveState::InProgress);
    EXPECT_EQ(_waves.WaveTime, 0.0f);
    EXPECT_EQ(_service->CurrentWave().Duration, 5.0f);
    EXPECT_TRUE(_journal.Entries.size() == 1 && _journal.Entries[0] == "start new wave sound");
    // Game time runs again once the popup's restore is over.
    Frames(10);
    EXPECT_GT(_waves.WaveTime, 0.0f);
}

// Time in FinishThem is not counted, and the running total goes on in the next wave.
TEST_F(WavesServiceTest, ProgressIsReportedEveryTenSecondsOfWaveTimeAcrossWaves) {
    Start({25.0f, 25.0f});
    engine::GameObject& enemy = AddEnemy();
    ASSERT_TRUE(FramesUntil(WaveState::FinishThem));
    // Thirty seconds in FinishThem, long enough for three more reports if this time were counted.
    Frames(60 * 30);
    _ecsModel.RemoveUnit(&enemy);
    ClearWave();
    ASSERT_TRUE(FramesUntil(WaveState::FinishThem));
    Frames(60 * 30);

    struct Expected {
        int SecondsPassed;
        int WaveIndex;
        float WaveTime;
    };
    // Each 25-second wave reports at 10 and 20 seconds of its own clock. The 5 seconds left over
    // from the first wave are not carried on: the report of 30 comes at 10 seconds into the second
    // wave, not at 5.
    const std::vector<Expected> expected = {{10, 0, 10.0f}, {20, 0, 20.0f}, {30, 1, 10.0f}, {40, 1, 20.0f}};
    ASSERT_EQ(_journal.ProgressReports.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("report " + std::to_string(i + 1));
        EXPECT_EQ(_journal.ProgressReports[i].SecondsPassed, expected[i].SecondsPassed);
        EXPECT_EQ(_journal.ProgressReports[i].WaveIndex, expected[i].WaveIndex);
        EXPECT_GE(_journal.ProgressReports[i].WaveTime, expected[i].WaveTime);
        // A report comes on the first tick at or past its mark, so it is less than one frame late.
        EXPECT_LT(_journal.ProgressReports[i].WaveTime, expected[i].WaveTime + FRAME);
    }
}

TEST_F(WavesServiceTest, AClockThatJumpsSeveralPeriodsReportsOncePerTick) {
    Start({100.0f});

    // The clock jumps to 35 seconds, past the marks at 10, 20 and 30. This tick reports 10, the
    // next two report 20 and 30, and the fourth has nothing to report because 40 is still ahead.
    Frame(3.5f * PERIOD);
    ASSERT_EQ(_journal.ProgressReports.size(), 1u);
    Frame();
    Frame();
    Frame();

    ASSERT_EQ(_journal.ProgressReports.size(), 3u);
    EXPECT_EQ(_journal.ProgressReports[2].SecondsPassed, 30);
}

TEST_F(WavesServiceTest, WinningPaysThenMarksTheLevelThenLeavesThenReports) {
    Start({1.0f, 1.0f});
    ClearWave();
    ASSERT_TRUE(FramesUntil(WaveState::InProgress));
    // Drops the first wave's sound so that the list holds the win sequence alone.
    _journal.Entries.clear();
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    ASSERT_TRUE(FramesUntilPopup());
    EXPECT_TRUE(VictoryShown()) << "the last wave ends on the victory screen";
    EXPECT_FALSE(WavePopupShown());

    ClosePopup();
    Frame();

    // "soft 1000" has no suffix and the menu entry has one, which places the marking of the level
    // between the two.
    const std::vector<std::string> expected = {"win level sound", "soft 1000", "menu (level finished)",
                                               "level_finished"};
    EXPECT_EQ(_journal.Entries, expected);
    EXPECT_TRUE(_levelRuntime.IsLevelFinished());
}

TEST_F(WavesServiceTest, TicksAfterTheWinChangeNothing) {
    Start({1.0f});
    ClearWave();
    Frame();
    // A copy, taken after the win has been handled, to compare with the journal ten seconds of
    // frames later.
    const std::vector<std::string> afterWin = _journal.Entries;
    ASSERT_TRUE(_levelRuntime.IsLevelFinished());

    Frames(600);

    EXPECT_EQ(_journal.Entries, afterWin);
    // The state set by closing the popup stays as it is: the finished level keeps the tick from
    // moving to another wave.
    EXPECT_EQ(_waves.WaveState, WaveState::StartNextWave);
    EXPECT_EQ(_waves.CurrentWaveIndex, 0);
    EXPECT_EQ(_waves.WaveTime, 1.0f);
}

TEST_F(WavesServiceTest, ALevelBeingLeftNeverStartsItsNextWave) {
    Start({1.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    ASSERT_TRUE(FramesUntilPopup());
    // Marked while the popup is open, with a second wave still to come, so only this flag can hold
    // that wave back.
    _levelRuntime.SetIsLevelFinished(true);

    ClosePopup();
    Frames(60);

    EXPECT_EQ(_waves.CurrentWaveIndex, 0);
    EXPECT_EQ(_waves.WaveState, WaveState::StartNextWave);
    EXPECT_EQ(_journal.Entries, std::vector<std::string>{"start new wave sound"});
}

TEST_F(WavesServiceTest, TheScopesEndDuringTheWaveClearedSecondStopsTheRoutine) {
    Start({1.0f, 1.0f});
    ASSERT_TRUE(FramesUntil(WaveState::WaitForStartNextWave));
    // Half a second, so the routine is still waiting when the scope ends.
    Frames(30);
    const engine::LogCapture log;

    _scope->Dispose();
    // Leaves the pointer null, so TearDown skips it. Frame would use the scope, so the loop below
    // moves the clock and the scheduler itself, for two seconds, past the time the popup was due.
    _scope.reset();
    for (int i = 0; i < 120; ++i) {
        engine::Time::Advance(FRAME);
        engine::TaskScheduler::Update();
    }

    EXPECT_FALSE(PopupShown());
    EXPECT_TRUE(_journal.Entries.empty());
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);
    EXPECT_FALSE(log.ContainsError(""));
}

TEST_F(WavesServiceTest, WithoutASelectedLevelTheTickSaysSo) {
    Start({1.0f});
    // Cleared only after Start, so the scope is built with a level and the frame is the first step
    // without one.
    _levelRuntime.SetSelectedLevel(nullptr);

    EXPECT_THROW(Frame(), std::logic_error);
}

} // namespace
