/*
 * Sends navigation commands through simulated input and checks which control gets the focus, which
 * buttons are clicked and where the focus ring is drawn. A command is handed to the input, the
 * input moves on a frame, and then the event system and the focus navigator run in that order.
 * Results are read as names: the focused control's, or those the buttons add to the clicked list.
 * A derived fixture keeps the same controls and adds an offscreen renderer for the ring.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "OffscreenPicture.h"
#include "UiFixture.h"
#include "engine/render/Renderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Joystick.h"

namespace engine::testing {
namespace {

constexpr glm::vec2 SMALL{200.0f, 100.0f};

// Three rows on the reference screen:
//   A   B   C        (y 1500)
//   D-----------     (y 1200, one wide control)
//   E       F        (y 900; F sits a little higher, still in the row)
class FocusNavigation : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        a = &Add("A", {100.0f, 1500.0f}, SMALL);
        b = &Add("B", {400.0f, 1500.0f}, SMALL);
        c = &Add("C", {700.0f, 1500.0f}, SMALL);
        d = &Add("D", {100.0f, 1200.0f}, {900.0f, 100.0f});
        e = &Add("E", {100.0f, 900.0f}, SMALL);
        // E covers y 900 to 1000 and F 920 to 1020, an overlap of 80 units out of 100. Sorting by
        // exact height would put F before E, so the small offset tests that controls are grouped
        // into rows.
        f = &Add("F", {700.0f, 920.0f}, SMALL);
    }

    Button& Add(const std::string& name, const glm::vec2& position, const glm::vec2& size) {
        Button& button = AddButton(name, position, size);
        // The name is looked up when the click happens. The handler keeps a reference to the
        // button and to this fixture's list, so neither may go away while clicks can still arrive.
        button.OnClick.Add([this, &button] { clicked.push_back(button.GetGameObject().Name()); });
        return button;
    }

    // One frame of input: the event system, then the focus.
    void Step() {
        Frame();
        FocusNavigator::Process();
    }

    void Send(NavigationCommand command) {
        input.Navigate(command);
        input.NextFrame();
        Step();
    }

    std::string FocusedName() const {
        const Selectable* focused = FocusNavigator::Focused();
        return focused == nullptr ? "none" : focused->GetGameObject().Name();
    }

    // Notes the focus after each press, so the first name is where the first press led and not
    // where the walk began.
    std::vector<std::string> TabWalk(int presses, NavigationCommand command = NavigationCommand::Next) {
        std::vector<std::string> names;
        for (int i = 0; i < presses; ++i) {
            Send(command);
            names.push_back(FocusedName());
        }
        return names;
    }

    // A full-screen dimmed backdrop, as a popup has, with one button on it.
    Button& ShowPopup() {
        // Made after the rows, as a later sibling, so it lies above them. Its image is what covers
        // the controls below, and the OK button is its child, so hiding the backdrop hides both.
        GameObject& backdrop = Widget("Backdrop", {0.0f, 0.0f}, {1080.0f, 1920.0f}).GetGameObject();
        backdrop.AddComponent<Image>();
        Button& ok = AddButton("OK", backdrop.GetTransform(), {400.0f, 600.0f}, SMALL);
        ok.OnClick.Add([this] { clicked.push_back("OK"); });
        return ok;
    }

    Button* a = nullptr;
    Button* b = nullptr;
    Button* c = nullptr;
    Button* d = nullptr;
    Button* e = nullptr;
    Button* f = nullptr;
    std::vector<std::string> clicked;
};

// Six controls need a seventh press to show the wrap back to A. After the reset nothing is
// focused, so walking backwards begins at the last control.
TEST_F(FocusNavigation, TabWalksInReadingOrderAndWrapsBothWays) {
    EXPECT_EQ(TabWalk(7), (std::vector<std::string>{"A", "B", "C", "D", "E", "F", "A"}));
    FocusNavigator::Reset();
    EXPECT_EQ(TabWalk(3, NavigationCommand::Previous), (std::vector<std::string>{"F", "E", "D"}));
}

// Where several controls lie on that side, the sideways distance of the centres fits the expected
// choice. D's centre is at x 550; above it A, B and C are at 200, 500 and 800, so B is 50 away and
// wins, and below it F at 800 is 250 away against 350 for E at 200. With nothing on that side, as
// for E and Down, the focus stays.
TEST_F(FocusNavigation, ArrowsGoToTheNearestControlOnThatSideOrStay) {
    struct Case {
        Button* FocusButton;
        NavigationCommand Command;
        const char* Expected;
    };
    const Case cases[] = {
        {a, NavigationCommand::Right, "B"}, {c, NavigationCommand::Right, "C"},
        {a, NavigationCommand::Left, "A"},  {a, NavigationCommand::Down, "D"},
        {b, NavigationCommand::Down, "D"},  {d, NavigationCommand::Up, "B"},
        {d, NavigationCommand::Down, "F"},  {e, NavigationCommand::Right, "F"},
        {f, NavigationCommand::Left, "E"},  {e, NavigationCommand::Up, "D"},
        {e, NavigationCommand::Down, "E"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.FocusButton->GetGameObject().Name() + " then command " +
                     std::to_string(static_cast<int>(test.Command)));
        // Each case sets its own starting point, so no case depends on where the one before it
        // ended.
        ASSERT_TRUE(FocusNavigator::SetFocus(test.FocusButton));
        Send(test.Command);
        EXPECT_EQ(FocusedName(), test.Expected);
    }
}

// Each control is switched off in a different way: its own flag, an inactive object, a group
// around it, a disabled component. A and D remain, so the third press is back at A, and a refused
// SetFocus leaves the focus there.
TEST_F(FocusNavigation, ControlsThatCannotBeUsedAreSkippedAndRefused) {
    b->SetInteractable(false);
    c->GetGameObject().SetActive(false);
    e->GetGameObject().AddComponent<CanvasGroup>().SetInteractable(false);
    f->SetEnabled(false);
    EXPECT_EQ(TabWalk(3), (std::vector<std::string>{"A", "D", "A"}));
    EXPECT_FALSE(FocusNavigator::SetFocus(b));
    EXPECT_EQ(FocusedName(), "A");
    ASSERT_TRUE(FocusNavigator::SetFocus(d));
    Send(NavigationCommand::Up);
    EXPECT_EQ(FocusedName(), "A") << "the disabled B, straight above, is passed over";
}

TEST_F(FocusNavigation, SubmitPressesOnlyAUsableFocusedControl) {
    Send(NavigationCommand::Submit);
    EXPECT_EQ(FocusedName(), "A") << "the first press only shows where the focus is";
    EXPECT_TRUE(clicked.empty());
    Send(NavigationCommand::Submit);
    EXPECT_EQ(clicked, (std::vector<std::string>{"A"}));

    // The control is switched off (a tutorial step) just before the press: nothing is pressed in its
    // place, the focus moves on.
    a->SetInteractable(false);
    Send(NavigationCommand::Submit);
    EXPECT_EQ(clicked, (std::vector<std::string>{"A"}));
    EXPECT_EQ(FocusedName(), "B");
}

TEST_F(FocusNavigation, APopupOverTheControlsTakesTheFocusAndHidingItLetsTheFocusGoBack) {
    ASSERT_TRUE(FocusNavigator::SetFocus(c));
    Button& ok = ShowPopup();
    // No command is sent; processing a frame is enough to move the focus off a control that has
    // become covered.
    Step();
    EXPECT_EQ(FocusNavigator::Focused(), &ok);
    EXPECT_EQ(TabWalk(2), (std::vector<std::string>{"OK", "OK"})) << "nothing under the backdrop";

    ok.GetTransform().GetParent()->GetGameObject().SetActive(false);
    Step();
    // The focus lands on A, the first control in reading order, and not on C, which had it before
    // the popup came up.
    EXPECT_EQ(FocusedName(), "A");
}

// Both A and OK carry a back button and both are active, so the choice depends on which one is
// uncovered.
TEST_F(FocusNavigation, BackPressesTheTopmostShownBackButtonAndConsumesIt) {
    a->GetGameObject().AddComponent<BackButton>();
    Button& ok = ShowPopup();
    ok.GetGameObject().AddComponent<BackButton>();
    input.PressBack();
    input.NextFrame();
    Step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK"}));
    EXPECT_FALSE(Input::BackRequested()) << "the game must not act on the same Esc";

    // Hides the button alone. The backdrop stays and still covers A, so no back button can be
    // pressed.
    ok.GetGameObject().SetActive(false);
    input.PressBack();
    input.NextFrame();
    Step();
    EXPECT_EQ(clicked, (std::vector<std::string>{"OK"})) << "A lies under the backdrop";
    EXPECT_TRUE(Input::BackRequested()) << "unused, Back is left to the game";
}

TEST_F(FocusNavigation, APointerPressClearsTheFocus) {
    Send(NavigationCommand::Next);
    ASSERT_EQ(FocusedName(), "A");
    // The lowest control starts at y 900, so this press hits none of them; the press alone clears
    // the focus.
    input.Press({50.0f, 50.0f});
    input.NextFrame();
    Step();
    EXPECT_EQ(FocusedName(), "none");
}

TEST_F(FocusNavigation, WhileAJoystickIsInPlayArrowsAndSubmitSteerButTabStillFocuses) {
    // The stick's area ends at y 800, below E and F, so it covers none of the buttons and cannot
    // be the reason a control is skipped.
    GameObject& area = Widget("Stick", {0.0f, 0.0f}, {1080.0f, 800.0f}).GetGameObject();
    area.AddComponent<Joystick>();
    EXPECT_TRUE(FocusNavigator::JoystickInPlay());
    Send(NavigationCommand::Down);
    Send(NavigationCommand::Submit);
    EXPECT_EQ(FocusedName(), "none");
    Send(NavigationCommand::Next);
    EXPECT_EQ(FocusedName(), "A");
    Send(NavigationCommand::Right);
    EXPECT_EQ(FocusedName(), "B") << "once something is focused, arrows move it";

    // Switched off under its focus (a popup closed), the focus is not handed on while the stick plays.
    b->GetGameObject().SetActive(false);
    // In the popup test above a frame without a command passed the focus on to another control;
    // with a stick in play the same frame leaves it empty.
    Step();
    EXPECT_EQ(FocusedName(), "none");
}

class FocusRingDrawing : public FocusNavigation {
protected:
    // Half the reference size: two canvas units per pixel.
    static constexpr int WIDTH = 540;
    static constexpr int HEIGHT = 960;

    void SetUp() override {
        FocusNavigation::SetUp();
        ASSERT_TRUE(Renderer::Init({RendererBackend::Offscreen, WIDTH, HEIGHT, "focus"}));
        Renderer::SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        FocusNavigator::Register();
    }

    void TearDown() override {
        Renderer::Reset();
        FocusNavigation::TearDown();
    }
};

TEST_F(FocusRingDrawing, TheRingSurroundsTheFocusedControlWithYUp) {
    ASSERT_TRUE(FocusNavigator::SetFocus(e));
    // The picture is taken when this object is made, so the focus has to be set before it.
    const OffscreenPicture picture;
    ASSERT_TRUE(picture.Loaded());
    // Converted from the navigator's own constant, so a new ring colour needs no change here.
    const uint32_t ring = OffscreenPicture::Rgb(FocusNavigator::RING_COLOR);
    // E spans x 100..300 and y 900..1000 in canvas units: 50..150, 450..500 in pixels; the ring lies
    // 3 pixels outside it, 4 wide.
    EXPECT_EQ(picture.At(100, 500 + 3 + 2), ring) << "above the top edge";
    EXPECT_EQ(picture.At(100, 450 - 3 - 2), ring) << "below the bottom edge";
    EXPECT_EQ(picture.At(50 - 3 - 2, 475), ring) << "left of the left edge";
    EXPECT_EQ(picture.At(150 + 3 + 2, 475), ring) << "right of the right edge";
    EXPECT_NE(picture.At(400, 475), ring) << "F is not ringed";
}

} // namespace
} // namespace engine::testing
