/*
 * Feeds hand-made SDL events to SdlInputSource and checks what arrives in Input, without a window
 * or real devices. The helpers fill in just the fields a test needs and pass the event straight to
 * Handle. Positions depend on the screen size, which the fixture sets to 1000 by 2000, and both
 * Input and Screen are reset afterwards because they are static.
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
    void SetUp() override {
        Input::Reset();
        Screen::SetSize(1000, 2000);
    }
    void TearDown() override {
        Input::Reset();
        Screen::Reset();
    }

    // SDL_Event is a union, so the position has to go into the member that matches the event type:
    // motion for moves, button for presses and releases.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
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

    // Finger positions are fractions of the window from 0 to 1, with y growing downwards, as SDL
    // reports them.
    void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        source.Handle(event);
    }

    // Keys are given by scancode, which stands for the place on the keyboard whatever the layout.
    void Key(SDL_Scancode key, bool down, Uint8 repeat = 0) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.scancode = key;
        event.key.repeat = repeat;
        source.Handle(event);
    }

    void Window(SDL_WindowEventID id) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = static_cast<Uint8>(id);
        source.Handle(event);
    }

    SdlInputSource source;
};

TEST_F(SdlInput, TheLeftMouseButtonIsPointerZeroWithYFlippedToTheBottom) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
    EXPECT_TRUE(Input::IsPointerHeld(0));
    // SDL counts y from the top and Input from the bottom, so 300 becomes 2000 - 300 = 1700.
    EXPECT_EQ(Input::PointerPosition(), glm::vec2(100.0f, 1700.0f));
    Mouse(SDL_MOUSEMOTION, 120, 300);
    Mouse(SDL_MOUSEBUTTONUP, 120, 300);
    EXPECT_FALSE(Input::IsPointerHeld(0));
    EXPECT_EQ(Input::PointerEvents().size(), 3u);

    Input::BeginFrame();
    Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT);
    // With no button held this is only hovering, so it gives no Move event.
    Mouse(SDL_MOUSEMOTION, 5, 5);
    EXPECT_TRUE(Input::PointerEvents().empty()) << "right button presses and hovering are not touches";
}

TEST_F(SdlInput, FingersTakeTheirOwnPointersAndTheirMouseCopiesAreIgnored) {
    Finger(SDL_FINGERDOWN, 77, 0.25f, 0.75f);
    Finger(SDL_FINGERDOWN, 78, 0.5f, 0.5f);
    // SDL can also report a touch as a mouse event marked with SDL_TOUCH_MOUSEID. Taking it would
    // count the same touch twice, so only the two fingers appear.
    Mouse(SDL_MOUSEBUTTONDOWN, 250, 1500, SDL_TOUCH_MOUSEID);
    ASSERT_EQ(Input::PointerEvents().size(), 2u);
    const PointerEvent first = Input::PointerEvents()[0];
    const PointerEvent second = Input::PointerEvents()[1];
    EXPECT_NE(first.PointerId, second.PointerId);
    // Id 0 is kept for the mouse.
    EXPECT_NE(first.PointerId, 0);
    // 0.25 * 1000 = 250 across, and (1 - 0.75) * 2000 = 500 up from the bottom.
    EXPECT_EQ(first.Position, glm::vec2(250.0f, 500.0f));

    Finger(SDL_FINGERUP, 77, 0.25f, 0.75f);
    EXPECT_FALSE(Input::IsPointerHeld(first.PointerId));
    EXPECT_TRUE(Input::IsPointerHeld(second.PointerId));
    Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f);
    // Two presses and one release make three; the motion of finger 99 adds nothing because it
    // never went down.
    EXPECT_EQ(Input::PointerEvents().size(), 3u) << "an unknown finger is ignored";
}

TEST_F(SdlInput, WasdAndArrowsMakeTheKeyboardAxis) {
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_W, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(1.0f, 1.0f));
    Key(SDL_SCANCODE_UP, true);
    // W and the up arrow drive the same direction, so letting go of one must not clear it while
    // the other is down.
    Key(SDL_SCANCODE_W, false);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(1.0f, 1.0f)) << "the arrow still holds the axis";
    // D and left are now both held, so the two directions cancel out to 0.
    Key(SDL_SCANCODE_LEFT, true);
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f, 1.0f));
    Key(SDL_SCANCODE_D, false);
    Key(SDL_SCANCODE_UP, false);
    // Only left and S are still held, which gives -1 on both axes.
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
    // Clears the first quit request so that SDL_QUIT is tested by itself.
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

    // Losing focus and being minimized often come together. Both mean paused, so the second raises
    // no further change; the same holds for the two events that resume.
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_EQ(Input::PointerEvents().back().Kind, PointerEvent::Type::Cancel);
    // The release of a key may never arrive once focus is gone, so held keys are dropped here.
    // Otherwise A would go on steering after the return.
    EXPECT_EQ(Input::KeyboardAxis(), glm::vec2(0.0f));
    Window(SDL_WINDOWEVENT_RESTORED);
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    Input::PauseChanged.Remove(token);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));

    // Cancelling already ended this touch. Its release must neither add an event nor end the
    // pointer a second time.
    const size_t events = Input::PointerEvents().size();
    Finger(SDL_FINGERUP, 5, 0.5f, 0.5f);
    EXPECT_EQ(Input::PointerEvents().size(), events) << "the cancelled finger's late release is ignored";
}

} // namespace
} // namespace engine::testing
