/*
 * Checks the popup shown after a lost level, above all the part of the reward it announces. The
 * fixture wires the popup to a reward block and prepares a level, but leaves Construct to the
 * tests, so one can run with the models and the other without. Each test sets the wave index,
 * shows the popup through the service and closes it with its own button.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PopupsFixture.h"

namespace {

using UI::Popups::Core::LosePopup;

class LosePopupTest : public Tests::Popups::PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        _popup = &AddPopup<LosePopup>("LosePopup");
        _rewardRoot = &_popup->GetGameObject().CreateChild("Reward");
        _amount = &_rewardRoot->CreateChild("Amount").AddComponent<engine::Text>();
        _popup->SetReward(_rewardRoot, _amount);
        _level.SoftReward = 1000;
        // Five waves against a reward of 1000 make each cleared wave worth 200.
        _level.Waves.assign(5, Data::LevelWave{10.0f, {}});
        _levelRuntime.SetSelectedLevel(&_level);
        StartService();
    }

    LosePopup* _popup = nullptr;
    engine::GameObject* _rewardRoot = nullptr;
    engine::Text* _amount = nullptr;
    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
};

TEST_F(LosePopupTest, ItShowsTheShareOfTheWavesClearedBeforeTheLoss) {
    _popup->Construct(*_service, _lifetime.Token(), _waves, _levelRuntime);
    struct Case {
        int WaveIndex;
        bool Shown;
        std::string Amount;
    };
    // The index of the wave being fought equals the number of waves cleared before it. Index 4
    // means four of five, so 1000 * 4 / 5 = 800; index 0 means nothing was earned and the reward
    // block is hidden.
    const std::vector<Case> cases = {{0, false, "0"}, {1, true, "200"}, {4, true, "800"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("lost in wave " + std::to_string(c.WaveIndex + 1));
        _waves.CurrentWaveIndex = c.WaveIndex;
        _service->Show<LosePopup>();
        EXPECT_EQ(_rewardRoot->ActiveSelf(), c.Shown);
        EXPECT_EQ(_amount->GetText(), c.Amount);
        // Closes the popup so that the next row opens it afresh and the amount is worked out from
        // the new index.
        _popup->CloseButton()->OnClick.Invoke();
    }
}

// Construct is not called here, so even with index 3 set there is no reward to show. The popup
// must still stop time and close.
TEST_F(LosePopupTest, WithoutTheLevelsModelsItIsTheNoticeAloneAndStillCloses) {
    _waves.CurrentWaveIndex = 3;
    _service->Show<LosePopup>();
    EXPECT_FALSE(_rewardRoot->ActiveSelf());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    _popup->CloseButton()->OnClick.Invoke();

    EXPECT_FALSE(IsShown(*_popup));
    EXPECT_FALSE(_service->AnyActive());
}

} // namespace
