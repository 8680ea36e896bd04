/*
 * Fills the screen shown after a cleared wave and animates its progress strip. UpdateView reads
 * the wave index and the level, sets the texts, builds one icon per wave the first time and then
 * calls Animate. The icons, the bars and the animation share one scale: IconPosition places wave k
 * along the strip, and both bars end at such positions. Close asks the waves for the next one,
 * also after the last.
 */
#include "ui/level/WaveFinishedPopup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "container/Scope.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/level/BindPopup.h"
#include "ui/level/WaveProgressIcon.h"
#include "utils/CurrencyExtensions.h"

namespace UI::Popups::Core {
namespace {

// Puts the number in place of the first "{0}"; the format must contain one, since replace throws
// std::out_of_range when find returns npos.
std::string FormatTitle(int waveNumber) {
    std::string title = WaveFinishedPopup::TITLE_FORMAT;
    const std::string placeholder = "{0}";
    title.replace(title.find(placeholder), placeholder.size(), std::to_string(waveNumber));
    return title;
}

void SetText(engine::Text* text, const std::string& value) {
    if (text != nullptr) {
        text->SetText(value);
    }
}

// The reward of the waves cleared so far: the level's reward on the last wave, else its per-wave
// share (integer division) times the waves cleared.
uint64_t RewardSoFar(uint64_t softReward, int waves, int index, bool isLastWave) {
    if (isLastWave) {
        return softReward;
    }
    // The index never passes the last wave in play; clamping keeps a bad one from overflowing.
    const auto cleared = static_cast<uint64_t>(std::clamp(index + 1, 0, waves));
    // Divides first, so the product cannot exceed softReward. For 1000 over 3 waves, index 1 gives
    // 333 * 2 = 666; the last wave returns the full 1000 above rather than 999. The caller must
    // make sure that waves is not 0.
    return softReward / static_cast<uint64_t>(waves) * cleared;
}

} // namespace

void WaveFinishedPopup::Install(container::Scope& levelScope, const PopupsService& popups) {
    Construct(popups, levelScope.Lifetime(), levelScope.Resolve<Models::WavesRuntimeModel>(),
              levelScope.Resolve<Models::LevelRuntimeModel>());
    BindPopup(levelScope, *this);
}

void WaveFinishedPopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                                  Models::WavesRuntimeModel& wavesRuntimeModel,
                                  const Models::LevelRuntimeModel& levelRuntimeModel) {
    BaseStopTimePopup::Construct(popups, std::move(lifetime));
    _wavesRuntimeModel = &wavesRuntimeModel;
    _levelRuntimeModel = &levelRuntimeModel;
}

void WaveFinishedPopup::UpdateView() {
    // Without a model or a selected level the views keep what they showed before.
    if (_wavesRuntimeModel == nullptr || _levelRuntimeModel == nullptr ||
        _levelRuntimeModel->SelectedLevel() == nullptr) {
        return;
    }
    const Data::LevelConfig& level = *_levelRuntimeModel->SelectedLevel();
    const int index = _wavesRuntimeModel->CurrentWaveIndex;
    const auto waves = static_cast<int>(level.Waves.size());
    // The index counts from 0: with 5 waves, index 4 is the last and the title shows 5.
    const bool isLastWave = waves == index + 1;
    SetText(_views.Title, FormatTitle(index + 1));
    SetText(_views.NextWaveButtonText, isLastWave ? LAST_WAVE_TEXT : NEXT_WAVE_TEXT);
    // RewardSoFar divides by the number of waves, so a level without any leaves the reward text
    // alone.
    if (waves > 0) {
        SetText(_views.SoftRewardText, Utils::CurrencyExtensions::FormatCurrency(
                                           RewardSoFar(level.SoftReward, waves, index, isLastWave)));
    }
    // Icons are built once and reused when the popup is shown again, so those already marked
    // completed stay so.
    if (_waveIcons.empty()) {
        BuildIcons(waves);
    }
    Animate(index, isLastWave);
}

void WaveFinishedPopup::Close() {
    if (_wavesRuntimeModel != nullptr) {
        _wavesRuntimeModel->WaveState = Data::WaveState::StartNextWave;
    }
    BaseStopTimePopup::Close();
}

void WaveFinishedPopup::OnDestroy() {
    // The tweens hold plain pointers to the bars and icons, so they are stopped before the popup
    // is torn down.
    _sequence.Kill();
    BaseStopTimePopup::OnDestroy();
}

void WaveFinishedPopup::BuildIcons(int waves) {
    if (_views.WaveProgressIconTemplate == nullptr || _views.WaveProgressIconsRoot == nullptr) {
        return;
    }
    const float width = StripWidth();
    // A single wave has no spacing: its icon sits in the middle of the strip.
    _positionStep = waves > 1 ? width / static_cast<float>(waves - 1) : 0.0f;
    engine::Transform& root = _views.WaveProgressIconsRoot->GetTransform();
    for (int k = 0; k < waves; ++k) {
        engine::GameObject& copy =
            engine::Instantiate(_views.WaveProgressIconTemplate->GetGameObject(), &root);
        auto& icon = copy.RequireComponent<WaveProgressIcon>();
        if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
            // Anchored to the left edge at mid-height, so that x is the distance from the strip's
            // left end, as IconPosition gives it.
            rect->SetAnchorMin({0.0f, 0.5f});
            rect->SetAnchorMax({0.0f, 0.5f});
            rect->SetAnchoredPosition({IconPosition(k), 0.0f});
        }
        copy.SetActive(true);
        _waveIcons.push_back(&icon);
    }
}

float WaveFinishedPopup::StripWidth() const {
    return _views.WaveProgressIconsRoot == nullptr ? 0.0f : _views.WaveProgressIconsRoot->Rect().Width;
}

// With a strip of 600 and 4 waves the step is 200 and the icons sit at 0, 200, 400 and 600. A step
// of 0 stands for a single wave, or a strip without width, and gives the middle.
float WaveFinishedPopup::IconPosition(int k) const {
    return _positionStep == 0.0f ? StripWidth() * 0.5f : _positionStep * static_cast<float>(k);
}

void WaveFinishedPopup::Animate(int index, bool isLastWave) {
    // An earlier run may still be moving the same bars; two sequences at once would fight over
    // them.
    _sequence.Kill();
    const int count = static_cast<int>(_waveIcons.size());
    // Covers a strip whose icons could not be built and an index outside it, which would read past
    // _waveIcons below.
    if (count == 0 || index < 0 || index >= count) {
        return;
    }
    const float width = StripWidth();
    const float reached = IconPosition(index);
    engine::RectTransform* red = _views.RedBar;
    // The red bar is set to the cleared wave's position at once, so that its later growth starts
    // from there.
    if (red != nullptr) {
        red->SetSizeDelta({reached, red->SizeDelta().y});
    }
    // The gold bar takes a fraction and the red one a length. On the strip of 600 with index 1,
    // reached is 200, gold fills to about 0.33 and red then grows to 400.
    const float goldTarget = width > 0.0f ? reached / width : 0.0f;
    const float redTarget = isLastWave ? 0.0f : reached + _positionStep;

    _sequence = engine::Tweens::Sequence();
    if (engine::Image* gold = _views.GoldBar) {
        // The first of several waves sits at 0, so there is nothing to fill and the step takes no
        // time.
        _sequence.Append(engine::Tweens::To([gold] { return gold->FillAmount(); },
                                            [gold](float fill) { gold->SetFillAmount(fill); }, goldTarget,
                                            goldTarget == 0.0f ? 0.0f : BAR_SECONDS));
    }
    WaveProgressIcon* cleared = _waveIcons[static_cast<size_t>(index)];
    // Appended after the gold fill, so the icon changes when the bar has reached it; the pause
    // then holds back the red bar.
    _sequence.AppendCallback([cleared] { cleared->SetCompletedState(); }).AppendInterval(PAUSE_SECONDS);
    if (red != nullptr) {
        // Animates the width alone and reads the height back at each step, so the bar keeps its
        // own height. After the last wave there is no next icon to reach, and the bar drops to 0
        // at once.
        _sequence.Append(engine::Tweens::To([red] { return red->SizeDelta().x; },
                                            [red](float bar) {
                                                red->SetSizeDelta({bar, red->SizeDelta().y});
                                            },
                                            redTarget, isLastWave ? 0.0f : BAR_SECONDS));
    }
    // The next icon changes last, once the red bar has arrived at it; the bound check keeps index
    // + 1 inside the icons that were built.
    if (!isLastWave && index + 1 < count) {
        WaveProgressIcon* next = _waveIcons[static_cast<size_t>(index + 1)];
        _sequence.AppendCallback([next] { next->SetNextState(); });
    }
    _sequence.SetUpdate(true);
}

} // namespace UI::Popups::Core
