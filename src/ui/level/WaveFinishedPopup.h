#pragma once

#include "ui/level/BaseStopTimePopup.h"

namespace engine {
class Text;
}

namespace Models {
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Popups::Core {

// The wave-cleared summary. Closing it starts the next wave, or ends the level after the last one.
class WaveFinishedPopup : public BaseStopTimePopup {
public:
    static constexpr const char* TITLE_FORMAT = "WAVE {0} CLEARED";
    static constexpr const char* NEXT_WAVE_TEXT = "START WAVE";
    static constexpr const char* LAST_WAVE_TEXT = "GET REWARD";

    void Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                   Models::WavesRuntimeModel& wavesRuntimeModel,
                   const Models::LevelRuntimeModel& levelRuntimeModel);

    // The texts it fills in; either may be left empty. Set them while building the scene.
    void SetTitle(engine::Text* title) { _title = title; }
    void SetNextWaveButtonText(engine::Text* text) { _nextWaveButtonText = text; }

protected:
    void UpdateView() override;
    void Close() override;

private:
    Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    engine::Text* _title = nullptr;
    engine::Text* _nextWaveButtonText = nullptr;
};

} // namespace UI::Popups::Core
