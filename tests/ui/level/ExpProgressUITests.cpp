/*
 * Checks that the experience bar mirrors the player's experience model: the fill's width follows
 * the progress within a level and the badge shows the level number. The fixture builds the bar
 * from bare objects and connects it to a real model. The tests then change that model and read the
 * widgets straight away, with no frame in between, so the bar has to react to the model's events.
 * The last test makes sure those subscriptions end with the bar.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/ExpProgressUI.h"
#include "ui/level/PopupsFixture.h"

namespace {

using UI::Core::ExpProgressUI;

class ExpProgressUITest : public Tests::Popups::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        _runtime.Initialize();
        engine::GameObject& object = _scene->CreateObject("ExpBar");
        _fill = &object.CreateChild("Fill").AddComponent<engine::RectTransform>();
        _level = &object.CreateChild("Level").AddComponent<engine::Text>();
        _view = &object.AddComponent<ExpProgressUI>();
        // The view gets its fill and text before Construct connects it to the model, so both are
        // in place when the first values are shown.
        _view->SetExpFill(_fill);
        _view->SetLevelText(_level);
        _view->Construct(_runtime, _lifetime.Token());
        _scene->UpdateBehaviours();
    }

    Models::PlayerRuntimeDataModel _runtime;
    // The scene owns these three; the pointers are dead once the bar's object is destroyed.
    ExpProgressUI* _view = nullptr;
    engine::RectTransform* _fill = nullptr;
    engine::Text* _level = nullptr;
};

TEST_F(ExpProgressUITest, FillWidthFollowsTheProgressAndTheBadgeTheLevel) {
    Models::PlayerExperienceModel& exp = _runtime.ExpModel();
    EXPECT_EQ(_level->GetText(), "1");
    EXPECT_EQ(_fill->SizeDelta(), glm::vec2(0.0f, ExpProgressUI::FILL_HEIGHT));
    struct Case {
        float Progress;
        float Width;
    };
    // Full width is 1090, so 0.25 gives 272.5. The progress also goes down between cases, so the
    // fill has to shrink as well as grow.
    const std::vector<Case> cases = {{0.5f, 545.0f}, {0.25f, 272.5f}, {0.0f, 0.0f}, {0.9f, 981.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Progress);
        exp.SetExperience(c.Progress * Models::PlayerExperienceModel::ThresholdFor(exp.Level()));
        EXPECT_FLOAT_EQ(_fill->SizeDelta().x, c.Width);
        EXPECT_FLOAT_EQ(_fill->SizeDelta().y, ExpProgressUI::FILL_HEIGHT);
    }
    // The threshold is worked out from the level before the change, so one and a half times it
    // must raise the level at least once.
    exp.SetExperience(Models::PlayerExperienceModel::ThresholdFor(exp.Level()) * 1.5f);
    EXPECT_EQ(_level->GetText(), std::to_string(exp.Level()));
    EXPECT_NE(_level->GetText(), "1");
}

TEST_F(ExpProgressUITest, DestroyedBarStopsListening) {
    Models::PlayerExperienceModel& exp = _runtime.ExpModel();
    // Destroyed at once while the model lives on: a listener left behind would be called on a dead
    // view at the next change.
    engine::DestroyImmediate(_view->GetGameObject());
    EXPECT_EQ(exp.ExperienceChanged.Count(), 0u);
    EXPECT_EQ(exp.LevelChanged.Count(), 0u);
}

} // namespace
