/*
 * Checks the icon that turns over to change its picture, by asking for states, running frames and
 * then reading both the visible picture and the rotation. No popup or service is used; the shared
 * fixture only provides the scene and the frames. The time scale is 0 in these tests, so the turn
 * has to run on unscaled time.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "ui/level/PopupsFixture.h"
#include "ui/level/WaveProgressIcon.h"

namespace {

using State = UI::Popups::Core::WaveProgressIcon::State;
using UI::Popups::Core::WaveProgressIcon;

class WaveProgressIconTest : public Tests::Popups::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        engine::GameObject& object = _scene->CreateObject("WaveIcon");
        // The object stays off until its three pictures are wired, so it does not go active
        // without them.
        object.SetActive(false);
        object.AddComponent<engine::RectTransform>();
        _icon = &object.AddComponent<WaveProgressIcon>();
        _icon->SetViews({&object.CreateChild("Uncompleted"), &object.CreateChild("Next"),
                         &object.CreateChild("Completed")});
        object.SetActive(true);
        // The popups freeze the game while the icons turn.
        engine::Time::SetTimeScale(0.0f);
    }

    // The visual that is on, or a failure when not exactly one is.
    State Visible() const {
        const WaveProgressIcon::Views& views = _icon->GetViews();
        const std::vector<std::pair<State, engine::GameObject*>> all = {
            {State::Uncompleted, views.Uncompleted},
            {State::Next, views.Next},
            {State::Completed, views.Completed}};
        // Counts the pictures that are on, so none and two both fail the check; the state returned
        // then is only a fallback.
        int on = 0;
        State shown = State::Uncompleted;
        for (const auto& [state, object] : all) {
            if (object->ActiveSelf()) {
                ++on;
                shown = state;
            }
        }
        EXPECT_EQ(on, 1) << "exactly one visual shows";
        return shown;
    }

    // The angle carries no axis or direction: 0 means the icon faces front.
    float TurnDegrees() const { return glm::degrees(glm::angle(_icon->GetTransform().GetLocalRotation())); }

    WaveProgressIcon* _icon = nullptr;
};

TEST_F(WaveProgressIconTest, ANewIconShowsUncompletedAndFacesFront) {
    EXPECT_EQ(Visible(), State::Uncompleted);
    EXPECT_EQ(_icon->GetState(), State::Uncompleted);
    EXPECT_NE(_icon->Rect(), nullptr);
    EXPECT_FLOAT_EQ(TurnDegrees(), 0.0f);
}

TEST_F(WaveProgressIconTest, TheFlipSwapsThePictureEdgeOnAndEndsFacingFrontWhileTheGameIsFrozen) {
    _icon->SetCompletedState();
    // The frame counts pin the turn down: after 3 frames (0.05 s) the old picture still shows,
    // after 9 (0.15 s) the new one does, and after 21 (0.35 s) the icon faces front again.
    Frames(3);
    EXPECT_EQ(Visible(), State::Uncompleted) << "the old picture turns away first";
    EXPECT_GT(TurnDegrees(), 10.0f);

    Frames(6);
    EXPECT_EQ(Visible(), State::Completed) << "past the edge-on middle";

    Frames(12);
    EXPECT_EQ(Visible(), State::Completed);
    EXPECT_NEAR(TurnDegrees(), 0.0f, 1e-3f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
}

TEST_F(WaveProgressIconTest, ALaterStateStopsTheFlipBeforeItAndWins) {
    struct Case {
        std::string Name;
        std::vector<State> Asked;
        int FramesBetween;
        State Final;
    };
    const std::vector<Case> cases = {
        {"next then completed in one frame", {State::Next, State::Completed}, 0, State::Completed},
        {"next then completed mid-flip", {State::Next, State::Completed}, 4, State::Completed},
        {"completed then next after the flip", {State::Completed, State::Next}, 20, State::Next},
        {"the same state twice", {State::Next, State::Next}, 7, State::Next},
    };
    // The cases share one icon, so each starts from the state the one before left: the third asks
    // for Completed while the icon already is.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        for (const State state : c.Asked) {
            // Any state but Next asks for Completed, so a case cannot list Uncompleted.
            state == State::Next ? _icon->SetNextState() : _icon->SetCompletedState();
            Frames(c.FramesBetween);
        }
        Frames(30);
        EXPECT_EQ(_icon->GetState(), c.Final);
        EXPECT_EQ(Visible(), c.Final);
        EXPECT_NEAR(TurnDegrees(), 0.0f, 1e-3f);
    }
}

} // namespace
