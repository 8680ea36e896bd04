/*
 * Checks that the victory popup counts its reward up over time and that its close button hands the
 * level back to the waves. The fixture wires one popup to a service, a level paying 1250 and a
 * waves model, and the tests move the count by calling Advance themselves instead of running
 * frames. The last test needs no scene: it calls the static counting function with chosen times.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/level/PopupsFixture.h"
#include "ui/level/VictoryPopup.h"
#include "utils/CurrencyExtensions.h"

namespace {

using UI::Popups::Core::VictoryPopup;

class VictoryPopupTest : public Tests::Popups::PopupsFixture {
protected:
    // The order matters: the base makes the scene that AddPopup needs, and StartService builds the
    // service from the popups added so far. The popup's own Construct comes last because it takes
    // that service.
    void SetUp() override {
        PopupsFixture::SetUp();
        _popup = &AddPopup<VictoryPopup>("VictoryPopup");
        _levelText = &_popup->GetGameObject().CreateChild("Level").AddComponent<engine::Text>();
        _amount = &_popup->GetGameObject().CreateChild("Amount").AddComponent<engine::Text>();
        _popup->SetViews({_levelText, _amount});
        _level.SoftReward = 1250;
        _level.Waves.assign(3, Data::LevelWave{10.0f, {}});
        _levelRuntime.SetSelectedLevel(&_level);
        _levelRuntime.SetLevelNumber(4);
        StartService();
        _popup->Construct(*_service, _lifetime.Token(), _waves, _levelRuntime);
    }

    VictoryPopup* _popup = nullptr;
    engine::Text* _levelText = nullptr;
    engine::Text* _amount = nullptr;
    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
};

TEST_F(VictoryPopupTest, TheRewardCountsUpFromZeroToTheLevelsRewardAndStops) {
    _waves.WaveState = Data::WaveState::WaitForStartNextWave;
    _service->Show<VictoryPopup>();
    EXPECT_EQ(_levelText->GetText(), "LEVEL 4 COMPLETED");
    EXPECT_EQ(_amount->GetText(), "0");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the won level waits under the screen";

    uint64_t last = 0;
    // Runs for twice the counting time, so the second half checks that the amount stays put once
    // the total is reached.
    for (float elapsed = 0.0f; elapsed < VictoryPopup::COUNT_UP_SECONDS * 2.0f; elapsed += FRAME) {
        _popup->Advance(FRAME);
        EXPECT_GE(_popup->ShownReward(), last) << "the count never goes back";
        last = _popup->ShownReward();
    }
    EXPECT_EQ(_popup->ShownReward(), 1250u);
    EXPECT_EQ(_amount->GetText(), Utils::CurrencyExtensions::FormatCurrency(1250));
    EXPECT_EQ(_waves.WaveState, Data::WaveState::WaitForStartNextWave) << "counting does not end the level";
}

TEST_F(VictoryPopupTest, ContinuingLetsTheWavesEndTheLevelAndShowingAgainCountsAfresh) {
    _service->Show<VictoryPopup>();
    _popup->Advance(VictoryPopup::COUNT_UP_SECONDS);
    _popup->CloseButton()->OnClick.Invoke();
    EXPECT_EQ(_waves.WaveState, Data::WaveState::StartNextWave);
    EXPECT_FALSE(_service->AnyActive());

    // The first showing had counted to the full 1250, so a zero here proves that showing resets
    // the count.
    _service->Show<VictoryPopup>();
    EXPECT_EQ(_popup->ShownReward(), 0u);
    EXPECT_EQ(_amount->GetText(), "0");
}

TEST(VictoryPopupCount, EasesOutAndEndsOnTheTotal) {
    struct Case {
        uint64_t Total;
        float Elapsed;
        uint64_t Shown;
    };
    // The 875 fits a cubic ease-out: at half time 1 - 0.5^3 = 0.875 of 1000. A time below zero
    // gives nothing, and one past the end gives the total.
    const std::vector<Case> cases = {
        {1000, 0.0f, 0},
        {1000, -1.0f, 0},
        // Past half the time, more than half the amount: the count slows as it nears the total.
        {1000, VictoryPopup::COUNT_UP_SECONDS * 0.5f, 875},
        {1000, VictoryPopup::COUNT_UP_SECONDS, 1000},
        {1000, VictoryPopup::COUNT_UP_SECONDS * 3.0f, 1000},
        {0, VictoryPopup::COUNT_UP_SECONDS * 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Total) + " after " + std::to_string(c.Elapsed));
        EXPECT_EQ(VictoryPopup::CountedReward(c.Total, c.Elapsed), c.Shown);
    }
}

} // namespace
