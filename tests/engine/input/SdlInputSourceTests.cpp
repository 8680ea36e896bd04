/*
 * Feeds SDL events to the input source and checks what it writes to Input: pointers from mouse and
 * fingers, axis and commands from keys, pause from window changes, and stick and buttons from a
 * controller. Mouse, finger, key and window events are built by hand and passed straight to
 * Handle(), so those tests need no window. The controller tests instead attach a virtual device
 * and go through Poll(), since SDL itself has to report it. Input is shared state, and
 * BeginFrame() separates one step's flags, events and commands from the next.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <vector>

#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/Screen.h"

namespace engine::testing {
namespace {

class SdlInput : public ::testing::Test {
protected:
    // Round sizes that differ per axis make the expected positions easy to work out and expose a
    // mix-up of width and height.
    void SetUp() override { Screen::SetSize(1000, 2000); }

    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        // Motion and button events use different members of the SDL_Event union, so the fields
        // have to be written through the one that matches the type.
        if (type == SDL_MOUSEMOTION) {
            event.motion.which = which;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.which = which;
            event.button.button = button;
            event.button.x = x;
            event.button.y = y;
        }
        source.Handle(event);
    }

    // SDL gives finger positions as fractions of the window from 0 to 1, unlike the mouse, whose
    // positions are in pixels.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        source.Handle(event);
    }

    // A repeat above zero marks a key down that the system generated because the key was held.
    void Key(SDL_Scancode key, bool down, Uint8 repeat = 0, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = key;
        event.key.keysym.mod = modifiers;
        event.key.repeat = repeat;
        source.Handle(event);
    }

    void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        source.Handle(event);
    }

    // Each test gets a new source, so no held key or finger is carried over from another test.
    SdlInputSource source;
};

TEST_F(SdlInput, TheLeftMouseButtonIsPointerZeroWithYFlippedToTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    EXPECT_TRUE(Input::IsPointerHeld(0));
    // SDL counts y from the top and Input from the bottom: 2000 - 300 = 1700.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.0f, 1700.0f));
    Mouse(SDL_MOUSEMOTION, 120, 300);
    Mouse(SDL_MOUSEBUTTONUP, 120, 300);
    EXPECT_FALSE(Input::IsPointerHeld(0));
    EXPECT_EQ(Input::PointerEvents().size(), 3u);

    Input::BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT);
    // Nothing is held at this point, because the right button did not start a pointer, so the
    // motion has none to move.
    Mouse(SDL_MOUSEMOTION, 5, 5);
    EXPECT_TRUE(Input::PointerEvents().empty()) << "right button presses and hovering are not touches";
}

TEST_F(SdlInput, FingersTakeTheirOwnPointersAndTheirMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
    // SDL can send a mouse copy of a touch, marked with this id. It stands for finger 77, at the
    // same spot in pixels, and counting it would add a third event for one touch.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 1500, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    const PointerEvent first = Input::PointerEvents()[0];
    const PointerEvent second = Input::PointerEvents()[1];
    EXPECT_NE(first.PointerId, second.PointerId);
    // Pointer 0 is the mouse's, so a finger must be given another.
    EXPECT_NE(first.PointerId, 0);
    // x is 0.25 * 1000 = 250, and y is flipped: (1 - 0.75) * 2000 = 500.
    EXPECT_EQ(first.Position, glm::vec2(250.0f, 500.0f));

    Finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
    EXPECT_FALSE(Input::IsPointerHeld(first.PointerId));
    EXPECT_TRUE(Input::IsPointerHeld(second.PointerId));
    // Finger 99 never went down. The count stays at three: two presses and one release.
    Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);
    EXPECT_EQ(Input::PointerEvents().size(), 3u) << "an unknown finger is ignored";
}

TEST_F(SdlInput, WasdAndArrowsMakeTheKeyboardAxis) {
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_W, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(1.0f, 1.0f));
    // Up is pressed while W is still down, so letting go of W must not clear a direction that
    // another key holds.
    Key(SDL_SCANCODE_UP, true);
    Key(SDL_SCANCODE_W, false);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(1.0f, 1.0f)) << "the arrow still holds the axis";
    // Left and D are now both held and cancel out, which gives 0 on x.
    Key(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f, 1.0f));
    // Only Left and S remain held after these three lines. The diagonal stays (-1, -1) and is not
    // scaled to length one.
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_UP, false);
    Key(SDL_SCANCODE_S, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(-1.0f, -1.0f));
}

TEST_F(SdlInput, F12AsksForAScreenshotAndClosingAsksToQuit) {
    Key(SDL_SCANCODE_F12, true, 1);
    EXPECT_FALSE(Input::ScreenshotRequested()) << "key repeats do not count";
    Key(SDL_SCANCODE_F12, true);
    EXPECT_TRUE(Input::ScreenshotRequested());

    EXPECT_FALSE(Input::QuitRequested());
    Window(SDL_WINDOWEVENT_CLOSE);
    EXPECT_TRUE(Input::QuitRequested());
    // Clears the quit request from the window event, so the check below can only pass through
    // SDL_QUIT.
    Input::Reset();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    source.Handle(quit);
    EXPECT_TRUE(Input::QuitRequested());
}

TEST_F(SdlInput, LosingFocusPausesOnceAndLetsGoOfTouchesAndKeys) {
    std::vector<bool> seen;
    const auto token = Input::PauseChanged.Add([&seen](bool paused) { seen.push_back(paused); });
    Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
    Key(SDL_SCANCODE_A, true);

    // One switch away can bring both events, and coming back can do the same. The pause state
    // changes once each way, so the handler sees true and false a single time.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerEvents().back().Kind, PointerEvent::Type::Cancel);
    // A was down, and its key up may never arrive once the window has lost focus, so the source
    // has to clear the axis itself.
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f));
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Input::PauseChanged.Remove(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // The cancel already ended this finger's pointer, so the release must not add a second ending.
    const size_t events = Input::PointerEvents().size();
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_EQ(Input::PointerEvents().size(), events) << "the cancelled finger's late release is ignored";
}

TEST_F(SdlInput, TabArrowsAndEnterMoveAndPressTheFocus) {
    struct Case {
        SDL_Scancode Key;
        Uint16 Modifiers;
        Uint8 Repeat;
        std::vector<NavigationCommand> Expected;
    };
    // Down is sent as a repeat and still gives its command, so holding an arrow keeps moving the
    // focus. W steers but does not navigate, and Escape gives no navigation command.
    const Case cases[] = {
        {SDL_SCANCODE_TAB, KMOD_NONE, 0, {NavigationCommand::Next}},
        {SDL_SCANCODE_TAB, KMOD_LSHIFT, 0, {NavigationCommand::Previous}},
        {SDL_SCANCODE_UP, KMOD_NONE, 0, {NavigationCommand::Up}},
        {SDL_SCANCODE_DOWN, KMOD_NONE, 1, {NavigationCommand::Down}},
        {SDL_SCANCODE_LEFT, KMOD_NONE, 0, {NavigationCommand::Left}},
        {SDL_SCANCODE_RIGHT, KMOD_NONE, 0, {NavigationCommand::Right}},
        {SDL_SCANCODE_RETURN, KMOD_NONE, 0, {NavigationCommand::Submit}},
        {SDL_SCANCODE_KP_ENTER, KMOD_NONE, 0, {NavigationCommand::Submit}},
        {SDL_SCANCODE_SPACE, KMOD_NONE, 0, {NavigationCommand::Submit}},
        {SDL_SCANCODE_W, KMOD_NONE, 0, {}},
        {SDL_SCANCODE_ESCAPE, KMOD_NONE, 0, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(test.Key));
        // Drops the commands of the previous case, which would otherwise add up.
        Input::BeginFrame();
        Key(test.Key, true, test.Repeat, test.Modifiers);
        // Lets go of the key so it is not still held in the next case; since the commands are read
        // afterwards, this also shows that a release adds none.
        Key(test.Key, false);
        const auto commands = Input::NavigationCommands();
        EXPECT_EQ(std::vector<NavigationCommand>(commands.begin(), commands.end()), test.Expected);
    }
    Input::BeginFrame();
    Key(SDL_SCANCODE_UP, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f, 1.0f)) << "an arrow still steers as well";
}

TEST_F(SdlInput, F11AsksForFullscreenOncePerPress) {
    // A repeat does not count here, or holding the key would keep switching the mode back and
    // forth.
    Key(SDL_SCANCODE_F11, true, 1);
    EXPECT_FALSE(Input::FullscreenToggleRequested());
    Key(SDL_SCANCODE_F11, true);
    EXPECT_TRUE(Input::FullscreenToggleRequested());
    Input::BeginFrame();
    EXPECT_FALSE(Input::FullscreenToggleRequested());
}

TEST(SdlInputStick, TheDeadZoneIsRadialAndTheRestOfTheTravelIsRescaled) {
    // Being constexpr lets -FULL, which is computed as an int, go back into an int16_t inside the
    // braces below.
    constexpr int16_t FULL = 32767;
    const float zone = SdlInputSource::CONTROLLER_DEAD_ZONE;
    // Turns a share of the full travel into the raw value SDL would report.
    const auto at = [](float share) { return static_cast<int16_t>(share * 32767.0f); };
    struct Case {
        const char* Name;
        int16_t X;
        int16_t Y;
        glm::vec2 Expected;
    };
    // The length of both axes together decides. 0.13 on each is about 0.184 long, so that case
    // needs a dead zone larger than this. Travel past the zone is stretched back to 0 to 1: with a
    // zone of 0.2, half way is 0.6, and (0.6 - 0.2) / 0.8 = 0.5. A full diagonal is about 1.414
    // long and is cut to 1, or 0.7071 per axis, and -32768 goes slightly past -1 before the cap.
    const Case cases[] = {
        {"centre", 0, 0, {0.0f, 0.0f}},
        {"inside the dead zone on one axis", at(zone - 0.01f), 0, {0.0f, 0.0f}},
        {"inside the dead zone on a diagonal", at(0.13f), at(0.13f), {0.0f, 0.0f}},
        {"full right", FULL, 0, {1.0f, 0.0f}},
        {"full down is y down", 0, FULL, {0.0f, -1.0f}},
        {"the most negative value is still one", -32768, 0, {-1.0f, 0.0f}},
        {"half way through the live travel", at(zone + 0.5f * (1.0f - zone)), 0, {0.5f, 0.0f}},
        {"a full diagonal is capped to one", FULL, -FULL, {0.70710678f, 0.70710678f}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        const glm::vec2 direction = SdlInputSource::StickDirection(test.X, test.Y);
        // The tolerance covers the rounding to whole axis steps in the raw values.
        EXPECT_NEAR(direction.x, test.Expected.x, 1e-3f);
        EXPECT_NEAR(direction.y, test.Expected.y, 1e-3f);
    }
}

// A controller made by SDL's virtual joystick driver, plugged in and out while the source runs.
class VirtualController : public SdlInput {
protected:
    // SDL maps a virtual controller's buttons in the order of its button list: A, B, X, Y, Back, Guide,
    // Start, the sticks, the shoulders, then the d-pad up, down, left, right.
    static constexpr int BUTTON_A = 0;
    static constexpr int BUTTON_B = 1;
    static constexpr int BUTTON_START = 6;
    // Counting on from Start at 6: the sticks are 7 and 8, the shoulders 9 and 10, and d-pad up is
    // 11.
    static constexpr int BUTTON_DPAD_DOWN = 12;

    void SetUp() override {
        SdlInput::SetUp();
        ASSERT_TRUE(source.EnableControllers());
        // A real controller would upset the counts and could move the stick, so the test stops
        // before attaching its own.
        ASSERT_EQ(source.OpenControllerCount(), 0) << "a real controller is attached";
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        // The poll lets the source notice the new device and open it. It must come before the
        // lookup below, because SDL finds a joystick by instance id only while it is open.
        source.Poll();
        ASSERT_EQ(source.OpenControllerCount(), 1);
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }

    void TearDown() override {
        // This also runs when SetUp() stopped early, in which case device is still -1. A virtual
        // controller left attached would make the next test fail its check for none.
        if (device >= 0 && SDL_JoystickIsVirtual(device) == SDL_TRUE) {
            SDL_JoystickDetachVirtual(device);
        }
        SdlInput::TearDown();
    }

    // The new values sit on the virtual device until SDL next updates its joysticks, so the poll
    // is what brings them to Input.
    void Tilt(int16_t x, int16_t y) {
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, x);
        SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, y);
        Input::BeginFrame();
        source.Poll();
    }

    // Presses without releasing, so the button stays down for the rest of the test. Tapping the
    // same one twice would be no change and no second press.
    void Tap(int button) {
        SDL_JoystickSetVirtualButton(joystick, button, SDL_PRESSED);
        Input::BeginFrame();
        source.Poll();
    }

    // SDL's index of the virtual device, or -1 when there is none to detach.
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualController, TheLeftStickSteersPastItsDeadZone) {
    // 3000 of 32767 is about 0.09 of the travel, inside the dead zone.
    Tilt(3000, 0);
    EXPECT_EQ(Input::ControllerStick(), glm::vec2(0.0f)) << "a resting stick a little off centre";
    Tilt(32767, 0);
    EXPECT_NEAR(Input::ControllerStick().x, 1.0f, 1e-3f);
    Tilt(0, -32767);
    EXPECT_NEAR(Input::ControllerStick().y, 1.0f, 1e-3f) << "pushed away is up";
    // The axis has not changed, so SDL sends nothing new; the stick must be kept across the frame
    // and not cleared like a one-frame flag.
    Input::BeginFrame();
    source.Poll();
    EXPECT_NEAR(Input::ControllerStick().y, 1.0f, 1e-3f) << "a held stick holds without new events";
}

TEST_F(VirtualController, ButtonsPressMoveFocusGoBackAndPause) {
    Tap(BUTTON_A);
    ASSERT_EQ(Input::NavigationCommands().size(), 1u);
    EXPECT_EQ(Input::NavigationCommands()[0], NavigationCommand::Submit);
    Tap(BUTTON_DPAD_DOWN);
    // Still one command although A is held down: the new frame dropped Submit, and a held button
    // does not send it again.
    ASSERT_EQ(Input::NavigationCommands().size(), 1u);
    EXPECT_EQ(Input::NavigationCommands()[0], NavigationCommand::Down);
    Tap(BUTTON_B);
    EXPECT_TRUE(Input::BackRequested());
    Tap(BUTTON_START);
    EXPECT_TRUE(Input::PauseRequested());
}

TEST_F(VirtualController, UnpluggingItLetsGoOfTheStick) {
    Tilt(32767, 0);
    ASSERT_GT(Input::ControllerStick().x, 0.5f);
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    // The index no longer refers to this device, so TearDown() must not detach it.
    device = -1;
    // Polls without starting a new frame, so the stick is back at zero because the controller went
    // away.
    source.Poll();
    EXPECT_EQ(source.OpenControllerCount(), 0);
    EXPECT_EQ(Input::ControllerStick(), glm::vec2(0.0f));
}

TEST_F(VirtualController, LosingFocusLetsGoOfTheStick) {
    Tilt(32767, 0);
    // The virtual stick itself is still fully tilted and no poll follows, so the zero comes from
    // handling the focus event.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(Input::ControllerStick(), glm::vec2(0.0f));
}

} // namespace
} // namespace engine::testing
