/*
 * Drives the wave-finished popup through its real close button and checks two things: the texts it
 * shows for a wave index and wave count, and the state the waves model holds when the popup
 * closes. SetUp builds the popup and its two text components, then Start fills the level, starts
 * the service and hands the popup its models. Each test therefore calls Start before Show.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/ui/Text.h"
#include "ui/level/PopupsFixture.h"
#include "ui/level/WaveFinishedPopup.h"

namespace {

using Data::WaveState;
using Tests::Popups::PopupsFixture;
using UI::Popups::Core::WaveFinishedPopup;

class WaveFinishedPopupTest : public PopupsFixture {
protected:
    void SetUp() override {
        PopupsFixture::SetUp();
        _popup = &AddPopup<WaveFinishedPopup>("WaveFinishedPopup");
        _title = &_popup->GetGameObject().CreateChild("Title").AddComponent<engine::Text>();
        _buttonText =
            &_popup->CloseButton()->GetGameObject().CreateChild("Caption").AddComponent<engine::Text>();
        _popup->SetTitle(_title);
        _popup->SetNextWaveButtonText(_buttonText);
        // The model receives the address of _level, so a test can replace the waves later without
        // selecting the level again.
        _levelRuntime.SetSelectedLevel(&_level);
    }

    void Start(int waves) {
        _level.Waves.assign(static_cast<size_t>(waves), Data::LevelWave{10.0f, {}});
        StartService();
        _popup->Construct(*_service, _lifetime.Token(), _waves, _levelRuntime);
    }

    WaveFinishedPopup* _popup = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _buttonText = nullptr;
    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
};

TEST_F(WaveFinishedPopupTest, TitleNamesTheClearedWaveAndTheButtonTheNextStep) {
    struct Case {
        int Waves;
        int Index;
        std::string Title;
        std::string Button;
    };
    // Index counts from zero and the title from one, so index 9 reads "WAVE 10". The caption
    // becomes "GET REWARD" when Index + 1 equals Waves, as in {3, 2} and {1, 0}.
    const std::vector<Case> cases = {
        {3, 0, "WAVE 1 CLEARED", "START WAVE"},   {3, 1, "WAVE 2 CLEARED", "START WAVE"},
        {3, 2, "WAVE 3 CLEARED", "GET REWARD"},   {1, 0, "WAVE 1 CLEARED", "GET REWARD"},
        {12, 9, "WAVE 10 CLEARED", "START WAVE"},
    };
    Start(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Index + 1) + " of " + std::to_string(c.Waves));
        _level.Waves.assign(static_cast<size_t>(c.Waves), Data::LevelWave{10.0f, {}});
        _waves.CurrentWaveIndex = c.Index;

        _service->Show<WaveFinishedPopup>();

        EXPECT_EQ(_title->GetText(), c.Title);
        EXPECT_EQ(_buttonText->GetText(), c.Button);
        // Closes the popup so that the next case starts with a fresh Show.
        _popup->CloseButton()->OnClick.Invoke();
    }
}

TEST_F(WaveFinishedPopupTest, ClosingAsksForTheNextWaveBeforeTellingAnyone) {
    Start(2);
    _waves.WaveState = WaveState::WaitForStartNextWave;
    std::vector<WaveState> seenOnClose;
    // The handler records the state at the moment Closed is raised, so a late change to the model
    // would show up as WaitForStartNextWave. The one-element expectation also fails if the event
    // is raised twice.
    _service->Show<WaveFinishedPopup>().Closed.Add([&] { seenOnClose.push_back(_waves.WaveState); });

    _popup->CloseButton()->OnClick.Invoke();

    EXPECT_EQ(seenOnClose, std::vector<WaveState>{WaveState::StartNextWave});
    EXPECT_FALSE(IsShown(*_popup));
    EXPECT_FALSE(_service->AnyActive());
}

} // namespace
