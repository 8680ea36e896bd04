#pragma once

#include <cstdint>
#include <string>

#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IInstalledPopup.h"

namespace engine {
class Text;
}

namespace Models {
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Popups::Core {

// The screen of a won level: the level's number, its reward counting up from 0 and a button that goes
// on. Closing it lets the waves end the level, which pays the reward and loads the menu.
class VictoryPopup : public BaseStopTimePopup, public IInstalledPopup {
public:
    IPopup& Popup() override { return *this; }
    // Constructs itself from the level scope's models, then binds itself there.
    void Install(container::Scope& levelScope, const PopupsService& popups) override;

    static constexpr const char* LEVEL_FORMAT = "LEVEL {0} COMPLETED";
    // Unscaled seconds from 0 to the whole reward; game time stands still under the popup.
    static constexpr float COUNT_UP_SECONDS = 0.8f;

    struct Views {
        engine::Text* LevelText = nullptr;
        engine::Text* RewardText = nullptr;
    };

    void Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                   Models::WavesRuntimeModel& wavesRuntimeModel,
                   const Models::LevelRuntimeModel& levelRuntimeModel);
    // Set while building the scene; either may be null.
    void SetViews(const Views& views) { _views = views; }

    // The amount the count has reached.
    uint64_t ShownReward() const { return _shown; }
    // One step of the count; the frame loop calls it with the unscaled frame time.
    void Advance(float unscaledSeconds);

    // The reward shown `elapsed` seconds into the count: it eases out, slowing as it nears the total.
    static uint64_t CountedReward(uint64_t total, float elapsed);

protected:
    void UpdateView() override;
    void Update() override;
    void Close() override;

private:
    void ShowReward(uint64_t amount);

    Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    Views _views;
    uint64_t _total = 0;
    uint64_t _shown = 0;
    float _elapsed = 0.0f;
};

} // namespace UI::Popups::Core
