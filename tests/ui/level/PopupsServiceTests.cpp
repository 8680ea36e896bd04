/*
 * Exercises the popups service as a stack: showing a popup hides the one beneath, and closing it
 * brings that one back refreshed. Much of the file concerns the clock, which stop-time popups
 * freeze and which restarts a short delay after the last of them closes. SetUp registers three
 * popups, and a test then calls StartService before showing anything. Frames drive the delayed
 * restore, and the lifetime token can cancel it.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/tasks/TaskScheduler.h"
#include "ui/level/PopupsFixture.h"

namespace {

using Tests::Popups::FirstPopup;
using Tests::Popups::PlainPopup;
using Tests::Popups::PopupsFixture;
using Tests::Popups::SecondPopup;
using UI::Popups::Core::BaseStopTimePopup;
using UI::Popups::Core::PopupsService;

// Measured in unscaled time, since scaled time stands still while the restore is pending.
constexpr float RESTORE = BaseStopTimePopup::RESTORE_DELAY;

class PopupsServiceTest : public PopupsFixture {
protected:
    void SetUp() override {
        // Has to run first: it resets the engine and creates the scene that AddPopup puts objects
        // into.
        PopupsFixture::SetUp();
        _first = &AddPopup<FirstPopup>("First");
        _second = &AddPopup<SecondPopup>("Second");
        _plain = &AddPopup<PlainPopup>("Plain");
    }

    // The clock stays stopped for `frames` frames.
    static void ExpectTimeStoppedFor(int frames) {
        // Checking after every frame catches a clock that runs briefly and stops again. The ASSERT
        // returns from this helper alone, so the calling test carries on after a failure.
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            ASSERT_EQ(engine::Time::TimeScale(), 0.0f) << "after " << i + 1 << " frames";
        }
    }

    FirstPopup* _first = nullptr;
    SecondPopup* _second = nullptr;
    PlainPopup* _plain = nullptr;
};

TEST_F(PopupsServiceTest, PopupsStartHiddenAndNothingIsOpen) {
    // Popups are added hidden, so this one is switched on to show that starting the service hides
    // it.
    _first->GetGameObject().SetActive(true);
    PopupsService& popups = StartService();

    EXPECT_FALSE(IsShown(*_first));
    EXPECT_FALSE(popups.AnyActive());
}

TEST_F(PopupsServiceTest, AStopTimePopupFreezesTimeUntilATenthOfASecondAfterItCloses) {
    PopupsService& popups = StartService();

    FirstPopup& shown = popups.Show<FirstPopup>();
    EXPECT_EQ(&shown, _first);
    EXPECT_TRUE(IsShown(*_first));
    EXPECT_EQ(_first->Refreshes, 1);
    EXPECT_TRUE(popups.AnyActive());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // Thirty frames are half a second, well past the restore delay, so a wrongly started restore
    // would show up here.
    ExpectTimeStoppedFor(30);

    _first->CloseNow();
    EXPECT_FALSE(IsShown(*_first));
    EXPECT_FALSE(popups.AnyActive());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    const float seconds = SecondsUntilTimeRuns();
    // The small tolerance absorbs float rounding; the upper bound allows two frames because the
    // restore can act only on a frame. If time never came back, the helper returns -1 and this
    // check fails.
    EXPECT_GE(seconds, RESTORE - 1e-4f);
    EXPECT_LE(seconds, RESTORE + 2.0f * FRAME);
}

TEST_F(PopupsServiceTest, ASecondPopupHidesTheFirstAndClosingItShowsTheFirstRefreshed) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();

    popups.Show<SecondPopup>();
    EXPECT_FALSE(IsShown(*_first));
    EXPECT_TRUE(IsShown(*_second));
    // The last sibling under the root, so the popup shown latest comes after the others in their
    // parent's order.
    EXPECT_EQ(_second->GetTransform().GetSiblingIndex(), Root().ChildCount() - 1);

    _second->CloseNow();
    EXPECT_TRUE(IsShown(*_first));
    EXPECT_FALSE(IsShown(*_second));
    // One refresh from the first showing and one from coming back to the top.
    EXPECT_EQ(_first->Refreshes, 2);
    EXPECT_TRUE(popups.AnyActive());

    _first->CloseNow();
    EXPECT_FALSE(popups.AnyActive());
}

// The restore of a popup hidden under another, or of the one closed above another, must not run the
// game under the popup still open.
TEST_F(PopupsServiceTest, TimeNeverRunsWhileAStopTimePopupIsOpen) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();
    Frames(3);

    popups.Show<SecondPopup>();
    ExpectTimeStoppedFor(30);
    _second->CloseNow();
    ExpectTimeStoppedFor(30);
    // A plain popup on top doesn't release the clock: the stop-time popup hidden beneath it still
    // counts as open.
    popups.Show<PlainPopup>();
    ExpectTimeStoppedFor(30);
    _plain->CloseNow();
    ExpectTimeStoppedFor(30);

    _first->CloseNow();
    const float seconds = SecondsUntilTimeRuns();
    EXPECT_GE(seconds, RESTORE - 1e-4f);
    EXPECT_LE(seconds, RESTORE + 2.0f * FRAME);
}

TEST_F(PopupsServiceTest, ReopeningWithinTheRestoreDelayKeepsTimeStopped) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();
    _first->CloseNow();
    // Two frames are about 0.033 s, so the restore from the close is still pending when the popup
    // is shown again.
    Frames(2);

    popups.Show<FirstPopup>();
    ExpectTimeStoppedFor(30);
}

TEST_F(PopupsServiceTest, ShowingAPopupThatIsAlreadyOpenChangesNothing) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();
    popups.Show<SecondPopup>();

    // Asking for the hidden lower popup returns it but neither raises it nor refreshes it.
    EXPECT_EQ(&popups.Show<FirstPopup>(), _first);
    EXPECT_EQ(&popups.Show<SecondPopup>(), _second);
    EXPECT_FALSE(IsShown(*_first));
    EXPECT_TRUE(IsShown(*_second));
    EXPECT_EQ(_first->Refreshes, 1);
    EXPECT_EQ(_second->Refreshes, 1);

    // Still beneath: closing the top shows it again.
    _second->CloseNow();
    EXPECT_TRUE(IsShown(*_first));
}

TEST_F(PopupsServiceTest, APlainPopupLeavesTheClockAlone) {
    PopupsService& popups = StartService();

    popups.Show<PlainPopup>();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    _plain->CloseNow();
    Frames(10);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

TEST_F(PopupsServiceTest, TheCloseButtonClosesThePopupAndRaisesClosedOnce) {
    PopupsService& popups = StartService();
    int closed = 0;
    popups.Show<FirstPopup>().Closed.Add([&closed] { ++closed; });

    // Goes through the button's click event rather than CloseNow, so this covers the wiring from
    // button to popup.
    _first->CloseButton()->OnClick.Invoke();

    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(IsShown(*_first));
    EXPECT_FALSE(popups.AnyActive());
}

TEST_F(PopupsServiceTest, APendingRestoreEndsWithTheScopesLifetime) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();
    _first->CloseNow();

    // Cancelling drops the pending restore rather than running it early: the scale stays 0 and no
    // task is left in the scheduler.
    _lifetime.Cancel();
    Frames(30);

    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(engine::TaskScheduler::PendingCount(), 0u);
}

TEST_F(PopupsServiceTest, TheClockRunsAgainWhenThePopupsGoWithTheLevel) {
    PopupsService& popups = StartService();
    popups.Show<FirstPopup>();

    _lifetime.Cancel();
    // Unlike cancelling alone, Dispose sets the scale back to 1 at once, with no frame in between.
    // TearDown repeats both calls, so they have to tolerate being made twice.
    popups.Dispose();

    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
}

// Never added to the service. Lookup goes by the requested class, so registered popups that share
// its base don't stand in for it.
class UnregisteredPopup : public BaseStopTimePopup {};

TEST_F(PopupsServiceTest, ShowingAClassWithoutAPopupThrows) {
    PopupsService& popups = StartService();

    EXPECT_THROW(popups.Show<UnregisteredPopup>(), std::out_of_range);
    EXPECT_FALSE(popups.AnyActive());
}

TEST_F(PopupsServiceTest, BadRegistrationsAreRefusedAtStart) {
    // A null entry is refused by the constructor, before Initialize.
    EXPECT_THROW(PopupsService({_first, nullptr}), std::invalid_argument);

    // Construct is called by StartService, which is bypassed here, so the popup has no service or
    // lifetime when Initialize runs.
    PopupsService unconstructed({_first});
    EXPECT_THROW(unconstructed.Initialize(), std::logic_error);

    // Show finds a popup by its class, so two of the same class would be ambiguous.
    AddPopup<FirstPopup>("AnotherFirst");
    EXPECT_THROW(StartService(), std::logic_error);
}

} // namespace
