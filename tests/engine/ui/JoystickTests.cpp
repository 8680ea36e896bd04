/*
 * Drives a joystick with simulated fingers, a keyboard axis and a controller stick, and checks its
 * direction and where its base and handle are shown. Input is set first and a frame or more is run
 * to deliver it; only then are the direction and the world rectangles read. Where a press and a
 * drag are given together, NextFrame separates them and several frames run. On the reference
 * screen one pixel is one canvas unit, so most offsets can be read as either.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "UiFixture.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Joystick.h"

namespace engine::testing {
namespace {

// Well inside the stick's area, with room for the widest drag to the left: an offset of (-300,
// 400) ends at (0, 800).
constexpr glm::vec2 START{300.0f, 400.0f};

// Compares with a small tolerance because the directions and positions come from float divisions
// and square roots.
void ExpectVec(const glm::vec2& actual, const glm::vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

class JoystickInput : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        RectTransform& area = Widget("joystick", {0.0f, 0.0f}, {1080.0f, 1000.0f});
        joystick = &area.GetGameObject().AddComponent<Joystick>();
        base = &Widget("base", area.GetTransform(), {0.0f, 0.0f}, {200.0f, 200.0f});
        // With the pivot in the middle, placing the base at a point puts its centre there, which
        // the position checks rely on.
        base->SetPivot({0.5f, 0.5f});
        // The base lies over the area, so its image is taken out of hit testing and presses reach
        // the area behind it.
        base->GetGameObject().AddComponent<Image>().SetRaycastTarget(false);
        // As a child of the base the handle moves along with it, so its position tells how far it
        // is deflected from the base's centre.
        handle = &Widget("handle", base->GetTransform(), {0.0f, 0.0f}, {80.0f, 80.0f});
        handle->SetPivot({0.5f, 0.5f});
        joystick->SetBase(base);
        joystick->SetHandle(handle);
    }

    // The offset counts from START and not from the last position, so the finger has to have been
    // pressed at START first.
    glm::vec2 DragTo(const glm::vec2& offset) {
        input.Drag(START + offset);
        Frame();
        return joystick->Direction();
    }

    Joystick* joystick = nullptr;
    RectTransform* base = nullptr;
    RectTransform* handle = nullptr;
};

// The direction is the offset divided by a range of 100 and cut to length 1: (-300, 400) is 500
// long and becomes (-0.6, 0.8). (5, -8) is about 9.4 long, so 0.094 falls in the dead zone, while
// exactly 0.1 passes. Values beyond the dead zone are not stretched: 30 units give 0.3.
TEST_F(JoystickInput, DragGivesDeflectionOverRangeCappedAtOneWithADeadZone) {
    input.Press(START);
    Frame();
    ExpectVec(joystick->Direction(), {0.0f, 0.0f});
    struct Case {
        glm::vec2 offset;
        glm::vec2 direction;
    };
    const Case cases[] = {
        {{50.0f, 0.0f}, {0.5f, 0.0f}},      {{60.0f, -80.0f}, {0.6f, -0.8f}}, {{300.0f, 0.0f}, {1.0f, 0.0f}},
        {{-300.0f, 400.0f}, {-0.6f, 0.8f}}, {{5.0f, -8.0f}, {0.0f, 0.0f}},    {{10.0f, 0.0f}, {0.1f, 0.0f}},
        {{30.0f, 0.0f}, {0.3f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.offset.x << ", " << c.offset.y);
        const glm::vec2 direction = DragTo(c.offset);
        ExpectVec(direction, c.direction);
        EXPECT_LE(glm::length(direction), 1.0f + 1e-5f);
    }
    input.Release();
    Frame();
    ExpectVec(joystick->Direction(), {0.0f, 0.0f});
    EXPECT_FALSE(joystick->IsTouched());
}

TEST_F(JoystickInput, TheBaseAppearsUnderTheFingerAndTheHandleFollowsWithinTheRange) {
    EXPECT_FALSE(base->GetGameObject().ActiveSelf());
    input.Press(START);
    Frame();
    EXPECT_TRUE(base->GetGameObject().ActiveSelf());
    ExpectVec(base->GetWorldRect().Center(), START);

    // 250 units is beyond the range, so the handle stops at its limit while the base stays where
    // the finger first came down.
    DragTo({250.0f, 0.0f});
    ExpectVec(handle->GetWorldRect().Center(), START + glm::vec2(Joystick::DEFAULT_HANDLE_RANGE, 0.0f));
    ExpectVec(base->GetWorldRect().Center(), START);

    input.Release();
    Frame();
    EXPECT_FALSE(base->GetGameObject().ActiveSelf());
    // The handle's own flag is checked too, so hiding it through its parent alone would not be
    // enough.
    EXPECT_FALSE(handle->GetGameObject().ActiveSelf());
}

// At half size the scale is 0.5, so 25 pixels are 50 canvas units and half the range of 100;
// measured in pixels the result would be 0.25.
TEST_F(JoystickInput, TheRangeIsInCanvasUnitsOnAScaledScreen) {
    Screen::SetSize(540, 960);
    input.Press(START / 2.0f);
    input.NextFrame();
    input.Drag(START / 2.0f + glm::vec2(0.0f, 25.0f));
    Frames(2);
    ExpectVec(joystick->Direction(), {0.0f, 0.5f});
}

TEST_F(JoystickInput, TouchesOutsideItsAreaOrOnWidgetsAboveItDoNotMoveIt) {
    // The area is 1000 units high, so a finger at y 1500 starts above it.
    input.Press({500.0f, 1500.0f});
    input.NextFrame();
    input.Drag({700.0f, 1500.0f});
    Frames(2);
    EXPECT_FALSE(joystick->IsTouched());
    input.Release();

    // The button is added later and overlaps the area's corner, so the press at (100, 100) is
    // inside both and goes to the one on top.
    AddButton("pause", {0.0f, 0.0f}, {200.0f, 200.0f});
    input.Press({100.0f, 100.0f});
    Frame();
    EXPECT_FALSE(joystick->IsTouched());
}

TEST_F(JoystickInput, TheKeyboardDrivesItWhileNoFingerIsOnIt) {
    input.SetKeyboardAxis({1.0f, 1.0f});
    Frame();
    // Both keys together are 1.41 long; scaled back to length 1 they give about 0.707 on each
    // axis, so a diagonal is no faster.
    ExpectVec(joystick->Direction(), glm::normalize(glm::vec2(1.0f, 1.0f)));

    // The keyboard axis is still held, so a result of exactly -0.5 shows that the finger replaces
    // it and is not added to it.
    input.Press(START);
    input.NextFrame();
    input.Drag(START + glm::vec2(-50.0f, 0.0f));
    Frames(2);
    ExpectVec(joystick->Direction(), {-0.5f, 0.0f});

    joystick->GetGameObject().SetActive(false);
    ExpectVec(joystick->Direction(), {0.0f, 0.0f});
}

// Keyboard and stick are added and then cut to length 1: (1, 0) and (0, 1) give the unit diagonal,
// and opposite pushes cancel out. A stick at 0.15 is below the dead zone of 0.2, while (0.6,
// -0.3), about 0.67 long, comes through unchanged.
TEST_F(JoystickInput, AControllerStickDrivesItWithTheKeyboardBehindTheSameDeadZone) {
    joystick->SetDeadZone(0.2f);
    struct Case {
        glm::vec2 Keyboard;
        glm::vec2 Stick;
        glm::vec2 Expected;
    };
    const Case cases[] = {
        {{0.0f, 0.0f}, {0.15f, 0.0f}, {0.0f, 0.0f}},
        {{0.0f, 0.0f}, {0.6f, -0.3f}, {0.6f, -0.3f}},
        {{1.0f, 0.0f}, {0.0f, 1.0f}, glm::normalize(glm::vec2(1.0f, 1.0f))},
        {{-1.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(::testing::Message() << "stick " << test.Stick.x << ", " << test.Stick.y);
        input.SetKeyboardAxis(test.Keyboard);
        input.SetControllerStick(test.Stick);
        Frame();
        ExpectVec(joystick->Direction(), test.Expected);
    }
    // Only the keyboard is cleared; the stick still holds (1, 0) from the last case, so the finger
    // has something to win over.
    input.SetKeyboardAxis({0.0f, 0.0f});
    input.Press(START);
    input.NextFrame();
    input.Drag(START + glm::vec2(0.0f, -50.0f));
    Frames(2);
    SCOPED_TRACE("a finger on it wins over the stick");
    ExpectVec(joystick->Direction(), {0.0f, -0.5f});
}

// The rest point is a fraction of the area: 0.75 * 1080 = 810 and 0.2 * 1000 = 200. For the left
// hand the horizontal part is mirrored, so 0.25 * 1080 = 270.
TEST_F(JoystickInput, ItRestsAtItsRestPointOnTheSideOfTheHand) {
    struct Case {
        bool LeftHanded;
        glm::vec2 Rest;
    };
    // The stick's area is 1080 x 1000 at the origin.
    const Case cases[] = {{false, {810.0f, 200.0f}}, {true, {270.0f, 200.0f}}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.LeftHanded ? "left-handed" : "right-handed");
        joystick->SetLeftHanded(test.LeftHanded);
        joystick->SetRestPoint(glm::vec2(0.75f, 0.2f));
        EXPECT_TRUE(base->GetGameObject().ActiveSelf()) << "shown at rest";
        ExpectVec(base->GetWorldRect().Center(), test.Rest);

        input.SetKeyboardAxis({1.0f, 0.0f});
        Frame();
        SceneManager::UpdateBehaviours();
        ExpectVec(base->GetWorldRect().Center(), test.Rest);
        ExpectVec(handle->GetWorldRect().Center(),
                  test.Rest + glm::vec2(Joystick::DEFAULT_HANDLE_RANGE, 0.0f));
        // Cleared so that neither the checks below nor the next pass start with a key held down.
        input.SetKeyboardAxis({0.0f, 0.0f});

        // A touch still floats the stick under the finger, and on release it goes back to rest.
        input.Press(START);
        Frame();
        ExpectVec(base->GetWorldRect().Center(), START);
        input.Release();
        Frame();
        ExpectVec(base->GetWorldRect().Center(), test.Rest);
    }
    // Without a rest point an untouched stick has no place to be shown, so the base is hidden at
    // once, before another frame runs.
    joystick->SetRestPoint(std::nullopt);
    EXPECT_FALSE(base->GetGameObject().ActiveSelf());
}

// The finger stays down while the stick goes off and on again. The later drag of that same finger
// must not move it, so switching off has to forget the finger and not merely zero the direction.
TEST_F(JoystickInput, SwitchingItOffReleasesTheTouch) {
    input.Press(START);
    input.NextFrame();
    input.Drag(START + glm::vec2(100.0f, 0.0f));
    Frames(2);
    joystick->SetEnabled(false);
    joystick->SetEnabled(true);
    ExpectVec(joystick->Direction(), {0.0f, 0.0f});
    input.Drag(START + glm::vec2(0.0f, 100.0f));
    Frame();
    ExpectVec(joystick->Direction(), {0.0f, 0.0f});
}

TEST_F(JoystickInput, ItKeepsItsFingerWhileAnotherOneTapsAButton) {
    Button& pause = AddButton("pause", {900.0f, 1700.0f}, {100.0f, 100.0f});
    int clicks = 0;
    pause.OnClick.Add([&clicks] { ++clicks; });
    // The last argument tells the fingers apart: 1 holds the stick and 2 taps the button. The drag
    // of 100 units is the full range, hence the direction (0, 1) after the tap.
    input.Press(START, 1);
    input.NextFrame();
    input.Drag(START + glm::vec2(0.0f, 100.0f), 1);
    input.ClickButton(pause, 2);
    Frames(3);
    EXPECT_EQ(clicks, 1);
    ExpectVec(joystick->Direction(), {0.0f, 1.0f});
}

TEST_F(JoystickInput, BadSettingsAreRejected) {
    EXPECT_THROW(joystick->SetHandleRange(0.0f), std::invalid_argument);
    // The dead zone may be 0 but has to stay below 1, as at 1 it would take up the whole range of
    // the stick.
    EXPECT_THROW(joystick->SetDeadZone(1.0f), std::out_of_range);
    EXPECT_THROW(joystick->SetDeadZone(-0.1f), std::out_of_range);
    EXPECT_THROW(joystick->SetRestPoint(glm::vec2(1.1f, 0.5f)), std::out_of_range);
    EXPECT_THROW(joystick->SetRestPoint(glm::vec2(0.5f, -0.1f)), std::out_of_range);
    // The base may not be the stick's own rectangle, since the base is moved and hidden while the
    // area has to stay in place to catch touches. The handle tried next sits on the canvas object,
    // which is above the stick and not part of it.
    EXPECT_THROW(joystick->SetBase(&joystick->GetGameObject().RequireComponent<RectTransform>()),
                 std::invalid_argument);
    EXPECT_THROW(joystick->SetHandle(&canvas->GetGameObject().AddComponent<RectTransform>()),
                 std::invalid_argument);
}

} // namespace
} // namespace engine::testing
