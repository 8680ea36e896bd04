#pragma once

#include <vector>

#include "engine/tween/Sequence.h"
#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IInstalledPopup.h"

namespace engine {
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace Models {
class LevelRuntimeModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Popups::Core {

class WaveProgressIcon;

// The wave-cleared summary: a strip with one icon per wave, a gold fill up to the cleared wave and a
// red stretch on to the next one, the reward earned so far. Closing it starts the next wave, or ends
// the level after the last one.
class WaveFinishedPopup : public BaseStopTimePopup, public IInstalledPopup {
public:
    IPopup& Popup() override { return *this; }
    // Constructs itself from the level scope's models, then binds itself there.
    void Install(container::Scope& levelScope, const PopupsService& popups) override;
    static constexpr const char* TITLE_FORMAT = "WAVE {0} CLEARED";
    static constexpr const char* NEXT_WAVE_TEXT = "START WAVE";
    static constexpr const char* LAST_WAVE_TEXT = "GET REWARD";
    // Each tween of the bars; a gold fill that stays at 0 and the red bar on the last wave take no time.
    static constexpr float BAR_SECONDS = 0.2f;
    // Between the cleared wave's icon turning and the red bar growing.
    static constexpr float PAUSE_SECONDS = 0.2f;

    // The widgets it fills in, all inside the popup; any may be null. Set them while building the scene.
    struct Views {
        engine::Text* Title = nullptr;
        engine::Text* NextWaveButtonText = nullptr;
        engine::Text* SoftRewardText = nullptr;
        // The strip: icons are copied from the inactive template under it, left edge first, anchored at
        // the middle of the strip's left edge.
        const WaveProgressIcon* WaveProgressIconTemplate = nullptr;
        engine::RectTransform* WaveProgressIconsRoot = nullptr;
        // A horizontal fill over the strip's width, and a bar anchored at the strip's left edge whose
        // width is set.
        engine::Image* GoldBar = nullptr;
        engine::RectTransform* RedBar = nullptr;
    };

    void Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                   Models::WavesRuntimeModel& wavesRuntimeModel,
                   const Models::LevelRuntimeModel& levelRuntimeModel);

    void SetViews(const Views& views) { _views = views; }
    void SetTitle(engine::Text* title) { _views.Title = title; }
    void SetNextWaveButtonText(engine::Text* text) { _views.NextWaveButtonText = text; }
    const Views& GetViews() const { return _views; }

    // The strip's icons, built on the first show and kept for the level.
    const std::vector<WaveProgressIcon*>& WaveIcons() const { return _waveIcons; }
    // The distance between icons; 0 for a single wave.
    float PositionStep() const { return _positionStep; }

protected:
    void UpdateView() override;
    void Close() override;
    void OnDestroy() override;

private:
    void BuildIcons(int waves);
    float StripWidth() const;
    // Where icon `k` of the strip sits from the strip's left edge.
    float IconPosition(int k) const;
    void Animate(int index, bool isLastWave);

    Models::WavesRuntimeModel* _wavesRuntimeModel = nullptr;
    const Models::LevelRuntimeModel* _levelRuntimeModel = nullptr;
    Views _views;
    std::vector<WaveProgressIcon*> _waveIcons;
    float _positionStep = 0.0f;
    engine::Sequence _sequence;
};

} // namespace UI::Popups::Core
