/*
 * Checks how presses, drags and releases become button states and clicks. The input helper queues
 * pointer events, and Frame() delivers those of one frame to the UI; NextFrame() marks where the
 * following frame begins, so such a script needs two frames to play out. A click belongs to the
 * button and the finger that began the press. ButtonClicks shares one button with a counting
 * listener, while ButtonStates builds its own and looks at tint and transitions.
 */
#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "engine/scene/Object.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::testing {
namespace {

// The shared button covers 100 to 200 on both axes, so this is its middle and the offsets of up to
// 10 used below stay inside.
constexpr glm::vec2 ON_BUTTON{150.0f, 150.0f};
constexpr glm::vec2 OFF_BUTTON{500.0f, 500.0f};

// Records its state changes instead of tinting.
class RecordingButton : public Button {
public:
    std::vector<std::pair<SelectionState, bool>> Transitions;

protected:
    // Does not call the base version, so the image keeps its tint and the recorded list is the
    // sole effect.
    void DoStateTransition(SelectionState state, bool instant) override {
        Transitions.emplace_back(state, instant);
    }
};

class ButtonClicks : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        button = &AddButton("button", {100.0f, 100.0f}, {100.0f, 100.0f});
        button->OnClick.Add([this] { ++clicks; });
    }

    // Press and release fall in separate frames, with the move made in the same frame as the
    // release. Two frames are run because the script spans two.
    void Tap(const glm::vec2& down, const glm::vec2& up) {
        input.Press(down);
        input.NextFrame();
        input.Drag(up);
        input.Release();
        Frames(2);
    }

    // Refers to a component of the scene and does not own it, so it must not be used once the
    // object has been destroyed and flushed.
    Button* button = nullptr;
    int clicks = 0;
};

TEST_F(ButtonClicks, ClickNeedsPressAndReleaseOverTheSameButton) {
    struct Case {
        const char* name;
        glm::vec2 down, up;
        int clicks;
    };
    const Case cases[] = {
        {"press and release on it", ON_BUTTON, ON_BUTTON, 1},
        {"released elsewhere", ON_BUTTON, OFF_BUTTON, 0},
        {"pressed elsewhere", OFF_BUTTON, ON_BUTTON, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clicks = 0;
        Tap(c.down, c.up);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(ButtonClicks, ATapWithinOneFrameClicks) {
    // Both events arrive in one frame, so looking just at whether the pointer is down at the end
    // of the frame would miss the click.
    input.Press(ON_BUTTON);
    input.Release();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, ClickButtonPressesThenReleasesOnTheNextFrame) {
    input.ClickButton(*button);
    Frame();
    EXPECT_TRUE(button->IsPressed());
    EXPECT_EQ(clicks, 0);
    Frame();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonClicks, DraggingOffShowsNormalAndBackOnStillClicks) {
    input.Press(ON_BUTTON);
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Pressed);
    input.Drag(OFF_BUTTON);
    Frame();
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);
    // The return and the release share a frame: the move has to be handled first for the release
    // to land on the button.
    input.Drag(ON_BUTTON + glm::vec2(10.0f));
    input.Release();
    Frame();
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, ANonInteractableButtonSwallowsTheTouchWithoutClicking) {
    Button& covered = AddButton("covered", {100.0f, 100.0f}, {100.0f, 100.0f});
    // Made second, it would lie on top, so it is moved to the front of the sibling list, beneath
    // the shared button. It would get the touch if the disabled button let it through.
    covered.GetTransform().SetSiblingIndex(0);
    int coveredClicks = 0;
    covered.OnClick.Add([&coveredClicks] { ++coveredClicks; });

    button->SetInteractable(false);
    Tap(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(coveredClicks, 0);

    button->SetInteractable(true);
    Tap(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, AGroupThatIsNotInteractableDisablesTheButtonsBelowIt) {
    GameObject& holder = scene->CreateObject("holder", &canvas->GetTransform());
    button->GetTransform().SetParent(&holder.GetTransform(), false);
    auto& group = holder.AddComponent<CanvasGroup>();

    group.SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    // Read without running a frame: the change of the group reaches the button at once.
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Disabled);
    Tap(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(clicks, 0);

    group.SetInteractable(true);
    EXPECT_EQ(button->CurrentSelectionState(), Selectable::SelectionState::Normal);
    Tap(ON_BUTTON, ON_BUTTON);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, BecomingUnusableDuringAPressCancelsTheClick) {
    struct Case {
        const char* name;
        void (*spoil)(Button&);
        void (*restore)(Button&);
    };
    // The lambdas capture nothing, so they convert to the plain function pointers in Case.
    const Case cases[] = {
        {"made non-interactable", [](Button& b) { b.SetInteractable(false); },
         [](Button& b) { b.SetInteractable(true); }},
        {"disabled", [](Button& b) { b.SetEnabled(false); }, [](Button& b) { b.SetEnabled(true); }},
        {"deactivated", [](Button& b) { b.GetGameObject().SetActive(false); },
         [](Button& b) { b.GetGameObject().SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        input.Press(ON_BUTTON);
        Frame();
        c.spoil(*button);
        // The button is usable again before the release arrives, so checking its state at release
        // would be too late. The press has to be cancelled at the moment the button becomes
        // unusable.
        c.restore(*button);
        input.Release();
        Frame();
        EXPECT_EQ(clicks, 0);
    }
}

TEST_F(ButtonClicks, ACancelledTouchDoesNotClick) {
    input.Press(ON_BUTTON);
    Frame();
    // The frame is made by hand so that the cancel falls between the start of the input frame and
    // the processing of events.
    Input::BeginFrame();
    Input::CancelPointers();
    EventSystem::Process();
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(ButtonClicks, ListenersCanBeRemovedOneByOneOrAllAtOnce) {
    int other = 0;
    const auto token = button->OnClick.Add([&other] { ++other; });
    button->OnClick.Remove(token);
    input.ClickButton(*button);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(other, 0);

    // Takes away the fixture's own listener as well, so the count stays at 1 although the button
    // is clicked again.
    button->OnClick.RemoveAll();
    input.ClickButton(*button);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonClicks, AButtonDestroyedWhilePressedIsForgotten) {
    input.Press(ON_BUTTON);
    Frame();
    Destroy(button->GetGameObject());
    // Destroy() alone leaves the removal pending; flushing carries it out while the finger is
    // still down. The later drag and release must then not reach the old button.
    SceneManager::FlushDestroys();
    input.Drag(ON_BUTTON + glm::vec2(1.0f));
    input.Release();
    Frame();
    EXPECT_EQ(clicks, 0);
}

TEST_F(ButtonClicks, ASecondFingerNeitherStealsNorEndsThePress) {
    input.Press(ON_BUTTON, 1);
    Frame();
    input.Press(ON_BUTTON, 2);
    input.NextFrame();
    // Finger 2 goes up over the button, which would be a click if the press were not tied to
    // finger 1.
    input.Release(2);
    Frames(2);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(button->IsPressed());
    input.Release(1);
    Frame();
    EXPECT_EQ(clicks, 1);
}

class ButtonStates : public UiFixture {};

TEST_F(ButtonStates, TheTargetImageIsTintedForPressedAndDisabled) {
    Button& button = AddButton("button", {100.0f, 100.0f}, {100.0f, 100.0f});
    Image& image = *button.TargetGraphic();
    const Selectable::ColorBlock colors = button.Colors();
    EXPECT_EQ(image.TintColor(), colors.NormalColor);

    input.Press(ON_BUTTON);
    Frame();
    EXPECT_EQ(image.TintColor(), colors.PressedColor);
    input.Release();
    Frame();
    EXPECT_EQ(image.TintColor(), colors.NormalColor);

    button.SetInteractable(false);
    // Changing interactability tints at once, whereas the pointer changes above needed a frame to
    // be delivered.
    EXPECT_EQ(image.TintColor(), colors.DisabledColor);
    EXPECT_EQ(image.GetColor(), (Color{1.0f, 1.0f, 1.0f, 1.0f})) << "the image's own colour is left alone";
}

TEST_F(ButtonStates, DerivedButtonsSeeEveryTransitionAndWhetherItIsInstant) {
    auto& button = AddButton<RecordingButton>("button", {100.0f, 100.0f}, {100.0f, 100.0f});
    using State = Selectable::SelectionState;
    // Drops whatever was recorded while the button was being set up.
    button.Transitions.clear();

    input.Press(ON_BUTTON);
    Frame();
    input.Drag(ON_BUTTON + glm::vec2(5.0f));
    Frame();
    input.Release();
    Frame();
    button.SetInteractable(false);
    button.SetInteractable(true);
    button.GetGameObject().SetActive(false);
    button.GetGameObject().SetActive(true);

    // Press, release and the two interactable changes give the first four entries, none of them
    // instant. The drag inside the button adds nothing, as the state stays Pressed. Deactivating
    // and activating the object give the two instant ones.
    const std::vector<std::pair<State, bool>> expected{
        {State::Pressed, false}, {State::Normal, false}, {State::Disabled, false},
        {State::Normal, false},  {State::Normal, true},  {State::Normal, true},
    };
    EXPECT_EQ(button.Transitions, expected);
}

TEST_F(ButtonStates, FindAllListsSelectablesOfLoadedScenesInactiveOnesOnRequest) {
    Button& shown = AddButton("shown", {0.0f, 0.0f}, {10.0f, 10.0f});
    Button& hidden = AddButton("hidden", {0.0f, 0.0f}, {10.0f, 10.0f});
    hidden.GetGameObject().SetActive(false);
    std::vector<Selectable*> found;
    Selectable::FindAll(found, false);
    // Compares the whole list, so the order of creation counts and a stray selectable in the scene
    // would fail the check.
    EXPECT_EQ(found, (std::vector<Selectable*>{&shown}));
    found.clear();
    Selectable::FindAll(found, true);
    EXPECT_EQ(found, (std::vector<Selectable*>{&shown, &hidden}));
}

} // namespace
} // namespace engine::testing
