/*
 * Checks how pointer writes, flags and scripted actions become the input state that a frame reads.
 * Input is static and shared, so a frame starts with Input::BeginFrame(), which drops the
 * one-frame flags and events, and is then filled. Some tests queue actions on the scripted source
 * and step with Frame(), while others write to Input directly to reach cases a script refuses.
 */
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"

namespace engine::testing {
namespace {

class InputFrame : public ::testing::Test {
protected:
    // The order matters: BeginFrame clears what lasts one frame, so polling first would wipe the
    // press or release just played.
    void Frame() {
        Input::BeginFrame();
        input.Poll();
    }

    ScriptedInputSource input;
};

TEST_F(InputFrame, PointerFlagsLastOneFrameWhileHeldLastsUntilRelease) {
    input.Press({10.0f, 20.0f});
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(10.0f, 20.0f));

    Frame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());

    input.Release();
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    Frame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputFrame, ATapWithinOneFrameIsBothDownAndUp) {
    // No NextFrame() stands between the two actions, so one poll plays both. The pointer is no
    // longer held afterwards, and only the flags and the ordered events still show the tap.
    input.Press({1.0f, 1.0f});
    input.Release();
    Frame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FALSE(Input::GetPointer());
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[0].Kind, PointerEvent::Type::Down);
    EXPECT_EQ(Input::PointerEvents()[1].Kind, PointerEvent::Type::Up);
}

TEST_F(InputFrame, ConsecutiveMovesOfOnePointerMergeIntoTheLatest) {
    // Pointer 0 moves to 1 and then 2, which merge into 2. The move of pointer 1 ends that run, so
    // the move to 3 becomes an entry of its own and the order between the pointers is kept.
    Input::PressPointer(0, {0.0f, 0.0f});
    Input::PressPointer(1, {5.0f, 5.0f});
    Input::MovePointer(0, {1.0f, 0.0f});
    Input::MovePointer(0, {2.0f, 0.0f});
    Input::MovePointer(1, {6.0f, 5.0f});
    Input::MovePointer(0, {3.0f, 0.0f});
    const auto events = Input::PointerEvents();
    std::vector<std::pair<int, float>> moves;
    for (const PointerEvent& event : events) {
        if (event.Kind == PointerEvent::Type::Move) {
            moves.emplace_back(event.PointerId, event.Position.x);
        }
    }
    EXPECT_EQ(moves, (std::vector<std::pair<int, float>>{{0, 2.0f}, {1, 6.0f}, {0, 3.0f}}));
}

TEST_F(InputFrame, InconsistentWritesAreIgnoredAndBadIdsRejected) {
    // Pointer 3 is not down yet, so neither call leaves an event. Likewise the second press below
    // is dropped because the pointer is already held.
    Input::MovePointer(3, {1.0f, 1.0f});
    Input::ReleasePointer(3, {1.0f, 1.0f});
    EXPECT_TRUE(Input::PointerEvents().empty());
    Input::PressPointer(3, {1.0f, 1.0f});
    Input::PressPointer(3, {2.0f, 2.0f});
    EXPECT_EQ(Input::PointerEvents().size(), 1u);
    // Valid ids run from 0 to MAX_POINTERS - 1, and both writes and queries throw outside that
    // range.
    EXPECT_THROW(Input::PressPointer(Input::MAX_POINTERS, {0.0f, 0.0f}), std::out_of_range);
    EXPECT_THROW(Input::IsPointerHeld(-1), std::out_of_range);
}

TEST_F(InputFrame, CancelLetsGoOfEveryHeldPointerAtItsLastPlace) {
    Input::PressPointer(0, {1.0f, 2.0f});
    Input::PressPointer(4, {3.0f, 4.0f});
    // Clears the two Down events but not the held state, so the list below holds just the cancels.
    Input::BeginFrame();
    Input::CancelPointers();
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    EXPECT_EQ(Input::PointerEvents()[1].Kind, PointerEvent::Type::Cancel);
    EXPECT_EQ(Input::PointerEvents()[1].Position, glm::vec2(3.0f, 4.0f));
    EXPECT_FALSE(Input::GetPointer());
    // A cancel raises the same flag as a release; only the event kind tells them apart.
    EXPECT_TRUE(Input::GetPointerUp());
}

TEST_F(InputFrame, PauseChangesAreRaisedOncePerChange) {
    std::vector<bool> seen;
    const auto token = Input::PauseChanged.Add([&seen](bool paused) { seen.push_back(paused); });
    Input::SetPaused(true);
    Input::SetPaused(true);
    Input::SetPaused(false);
    // The handler refers to a local vector while PauseChanged outlives the test, so it must be
    // removed before returning.
    Input::PauseChanged.Remove(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

TEST_F(InputFrame, ScreenshotRequestsLastOneFrameQuitStays) {
    Input::RequestScreenshot();
    Input::RequestQuit();
    EXPECT_TRUE(Input::ScreenshotRequested());
    // A new frame drops the screenshot request but keeps the request to quit, which holds until
    // something acts on it.
    Input::BeginFrame();
    EXPECT_FALSE(Input::ScreenshotRequested());
    EXPECT_TRUE(Input::QuitRequested());
}

TEST_F(InputFrame, ScriptedActionsPlayFrameByFrameAndTheAxisHolds) {
    // Plays over three frames: the axis with the press, then the drag, then the release. The axis
    // is set once and still reads (0, 1) in the second frame, and the release, which takes no
    // position, stays at the drag's (2, 2).
    input.SetKeyboardAxis({0.0f, 1.0f});
    input.Press({1.0f, 1.0f});
    input.NextFrame();
    input.Drag({2.0f, 2.0f});
    input.NextFrame();
    input.Release();
    EXPECT_TRUE(input.HasPendingActions());

    Frame();
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f, 1.0f));
    EXPECT_TRUE(Input::GetPointerDown());
    Frame();
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(2.0f, 2.0f));
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f, 1.0f));
    Frame();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(2.0f, 2.0f));
    EXPECT_FALSE(input.HasPendingActions());
}

TEST_F(InputFrame, ScriptsThatCouldNotHappenAreRefusedAtOnce) {
    // No frame is polled here: the script checks each action against those already queued, so a
    // mistake throws at the line that made it. std::out_of_range is itself a std::logic_error, so
    // the last check names the narrower type to tell a bad id from a bad order.
    EXPECT_THROW(input.Release(), std::logic_error);
    EXPECT_THROW(input.Drag({0.0f, 0.0f}), std::logic_error);
    input.Press({0.0f, 0.0f});
    EXPECT_THROW(input.Press({0.0f, 0.0f}), std::logic_error);
    EXPECT_THROW(input.Press({0.0f, 0.0f}, Input::MAX_POINTERS), std::out_of_range);
}

} // namespace
} // namespace engine::testing
