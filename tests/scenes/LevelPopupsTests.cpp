/*
 * Runs a level through the fixture and checks its four popups: where they sit in the interface,
 * that a touch on the button closes each one, and that an open popup keeps touches from the
 * joystick. LevelPopups pairs a name with a call that shows the popup, so one loop can handle four
 * different types. Input is set first and frames are stepped after it, because the level reacts
 * only while frames run.
 */
#include <functional>
#include <glm/vec2.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/core/Time.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Joystick.h"
#include "scenes/LevelPopups.h"
#include "support/LevelFixture.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PopupsService.h"
#include "ui/level/WaveFinishedPopup.h"

namespace {

using namespace UI::Popups::Core;
using Tests::Support::LevelFixture;

struct NamedPopup {
    const char* Name;
    std::function<BasePopup&(PopupsService&)> Show;
};

// The order is part of the check: entry by entry it must match the popups as the level scope
// returns them.
const std::vector<NamedPopup>& LevelPopups() {
    // The return type is written out so that each lambda returns a reference to the popup; left to
    // deduction it would be a value.
    static const std::vector<NamedPopup> popups = {
        {"PickCompanionPopup", [](PopupsService& s) -> BasePopup& { return s.Show<PickCompanionPopup>(); }},
        {"WaveFinishedPopup", [](PopupsService& s) -> BasePopup& { return s.Show<WaveFinishedPopup>(); }},
        {"LosePopup", [](PopupsService& s) -> BasePopup& { return s.Show<LosePopup>(); }},
        {"PausePopup", [](PopupsService& s) -> BasePopup& { return s.Show<PausePopup>(); }},
    };
    return popups;
}

class LevelPopupsTest : public ::testing::Test {
protected:
    PopupsService& Popups() const { return _level.LevelScope().Resolve<PopupsService>(); }

    LevelFixture _level;
};

TEST_F(LevelPopupsTest, TheFourPopupsAreHiddenInTheirOrderAboveTheRestOfTheInterface) {
    const std::vector<IPopup*> registered = _level.LevelScope().ResolveAll<IPopup>();
    // Both lists are read with the same index below, so their lengths must match first.
    ASSERT_EQ(registered.size(), LevelPopups().size());
    const engine::Canvas* canvas = engine::Canvas::Of(_level.Joystick().GetGameObject());
    ASSERT_NE(canvas, nullptr);
    const engine::Transform& canvasTransform = canvas->GetTransform();
    for (size_t i = 0; i < registered.size(); ++i) {
        // The cast to a reference throws if a registered popup is not a BasePopup, which fails the
        // test.
        auto& popup = dynamic_cast<BasePopup&>(*registered[i]);
        SCOPED_TRACE(LevelPopups()[i].Name);
        EXPECT_EQ(popup.GetGameObject().Name(), LevelPopups()[i].Name);
        EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
        EXPECT_NE(popup.CloseButton(), nullptr);
        const engine::Transform* root = popup.GetTransform().GetParent();
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->GetGameObject().Name(), Scenes::POPUPS_ROOT);
        EXPECT_EQ(root->GetParent(), &canvasTransform);
        // The last child of the canvas, which puts the popups above everything else on it.
        EXPECT_EQ(root->GetSiblingIndex(), canvasTransform.ChildCount() - 1);
    }
}

TEST_F(LevelPopupsTest, EachPopupIsClosedByATouchOnItsButton) {
    for (const NamedPopup& named : LevelPopups()) {
        SCOPED_TRACE(named.Name);
        BasePopup& popup = named.Show(Popups());
        _level.StepFrames(1);
        // An open popup stops game time, yet the frames stepped below still carry the touch to its
        // button.
        ASSERT_EQ(engine::Time::TimeScale(), 0.0f);

        _level.Input().ClickButton(*popup.CloseButton());
        _level.StepFrames(2);

        EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
        EXPECT_FALSE(Popups().AnyActive());
        // The popup must be hidden two frames after the touch, while game time gets ten more to
        // return to full speed. The next popup in the loop is shown on this same level.
        _level.StepFrames(10);
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
}

TEST_F(LevelPopupsTest, AnOpenPopupKeepsTouchesFromTheJoystick) {
    PausePopup& popup = Popups().Show<PausePopup>();
    _level.StepFrames(1);

    _level.SetJoystick({1.0f, 0.0f});
    _level.StepFrames(3);
    EXPECT_EQ(_level.Joystick().Direction(), glm::vec2(0.0f));

    // The stick goes back to the middle before the button is touched, so the push after closing is
    // a new one and not the push made under the popup.
    _level.SetJoystick({0.0f, 0.0f});
    _level.Input().ClickButton(*popup.CloseButton());
    _level.StepFrames(2);
    _level.SetJoystick({1.0f, 0.0f});
    _level.StepFrames(3);
    EXPECT_GT(_level.Joystick().Direction().x, 0.5f);
}

} // namespace
