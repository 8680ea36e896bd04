/*
 * Plays the roll of a talent purchase as one coroutine: Show fills the cards, starts the column's
 * tween, pops the effect and finally reveals the apply button, whose click hides the view.
 * Construct must come first, after SetViews, because it places the cards and stores the tables
 * Show reads. The column's y position is the state shared by the tween and the fading: the tween
 * only moves the column, and Update derives each card's visibility from where it stands. OnDestroy
 * cancels the coroutine and kills the tweens.
 */
#include "ui/meta/RollTalentsView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/TalentsModel.h"
#include "services/audio/AudioService.h"
#include "ui/meta/TalentItem.h"

namespace UI::Meta {
namespace {

void SetActive(engine::GameObject* object, bool active) {
    if (object != nullptr) {
        object->SetActive(active);
    }
}

} // namespace

void RollTalentsView::Construct(const Data::TalentsData& talentsData,
                                const Models::TalentsModel& talentsModel, Services::AudioService* audio) {
    _talentsData = &talentsData;
    _talentsModel = &talentsModel;
    _audioService = audio;
    // Index and enumerator are taken as equal, so the stat types must run from 0 to
    // STAT_TYPES_COUNT - 1 without gaps for the decoy draw to give real stats.
    for (size_t i = 0; i < _stats.size(); ++i) {
        _stats[i] = static_cast<Data::StatType>(i);
    }
    // The check keeps a second Construct from connecting OnApply twice.
    if (_views.ApplyButton != nullptr && !_applyConnection.Connected()) {
        _applyConnection = _views.ApplyButton->OnClick.Connect([this] { OnApply(); });
    }
    PlaceCards();
}

// The apply button appears 0.5 + 1.6 + 0.15 = 2.25 seconds after the call. Each wait takes the
// destroy token, so a destroyed view ends the coroutine there, before the next step touches a
// widget.
engine::Task<> RollTalentsView::Show(Data::StatType stat) {
    GetGameObject().SetActive(true);
    SetActive(_views.Fx, false);
    SetActive(_views.ApplyButton != nullptr ? &_views.ApplyButton->GetGameObject() : nullptr, false);
    // Tweens left from an earlier roll are stopped before the column is reset, or the old spin
    // would go on writing its y position.
    _spin.Kill();
    _fxPop.Kill();
    if (_views.Column != nullptr) {
        _views.Column->SetAnchoredPosition({0.0f, 0.0f});
    }
    if (_views.MainTalent != nullptr) {
        ShowNextLevel(*_views.MainTalent, stat);
    }
    // Decoys are drawn independently of each other and of the result, so a stat may appear several
    // times, the drawn one included.
    for (TalentItem* card : _views.FakeTalents) {
        const auto drawn = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(_stats.size())));
        ShowNextLevel(*card, _stats[drawn]);
    }
    // Applied at once, so the reset column shows the right card without waiting for the next
    // Update.
    FadeCardsOutsideWindow();

    co_await engine::Delay(START_DELAY_SECONDS, engine::DelayType::Unscaled, _destroyed.Token());
    if (_audioService != nullptr) {
        _audioService->PlayTalentSpin();
    }
    StartSpin();
    co_await engine::Delay(SPIN_SECONDS, engine::DelayType::Unscaled, _destroyed.Token());
    ShowFx();
    co_await engine::Delay(FX_DELAY_SECONDS, engine::DelayType::Unscaled, _destroyed.Token());
    SetActive(_views.ApplyButton != nullptr ? &_views.ApplyButton->GetGameObject() : nullptr, true);
}

void RollTalentsView::Update() {
    FadeCardsOutsideWindow();
    if (_views.FxRays != nullptr && _views.Fx != nullptr && _views.Fx->ActiveInHierarchy()) {
        const float degrees = FX_SPIN_DEGREES_PER_SECOND * engine::Time::UnscaledDeltaTime();
        // The turn is added to the present rotation and scaled by frame time: at 60 frames a
        // second, 30 degrees per second makes 0.5 degrees a frame.
        _views.FxRays->SetLocalRotation(_views.FxRays->GetLocalRotation() *
                                        glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f)));
    }
}

void RollTalentsView::OnDestroy() {
    // Stops a waiting Show. The tweens are killed as well because their callbacks hold the column
    // and the effect's transform directly.
    _destroyed.Cancel();
    _spin.Kill();
    _fxPop.Kill();
    _applyConnection.Reset();
}

const Data::TalentsData::Item* RollTalentsView::ItemOf(Data::StatType stat) const {
    for (const Data::TalentsData::Item& item : _talentsData->Talents()) {
        if (item.Stat == stat) {
            return &item;
        }
    }
    return nullptr;
}

// A roll card shows the level the talent is about to reach and the bonus it will then give.
void RollTalentsView::ShowNextLevel(TalentItem& card, Data::StatType stat) const {
    const Data::TalentsData::Item* item = ItemOf(stat);
    if (item == nullptr) {
        engine::Log::Error(std::string("The talent table has no talent for ") + Data::ToString(stat) +
                           "; its roll card stays as it was");
        return;
    }
    card.Init(*item);
    // A talent without an upgrade entry counts as level 0, so its card shows level 1.
    const Models::TalentsModel::Upgrade* upgrade = _talentsModel->TalentUpgrades().Find(stat);
    const int32_t level = upgrade == nullptr ? 0 : upgrade->Level;
    // At the largest int32_t the level stays put, since adding 1 would overflow.
    const int32_t next = level == std::numeric_limits<int32_t>::max() ? level : level + 1;
    // The bonus is linear in the level: with a base of 10, 2 per level and level 3 owned, the card
    // shows level 4 and 10 + 2 * 4 = 18.
    card.UpdateLevel(next, item->BaseValue + item->ValuePerLevel * static_cast<float>(next));
}

// Decoys from the top of the window upwards, the drawn talent above them all: moving the column down by
// one step per card brings each into the window in turn, the drawn one last.
void RollTalentsView::PlaceCards() {
    // With three decoys and a step of 300 the decoys stand at 0, 300 and 600 and the drawn talent
    // at 900.
    float y = 0.0f;
    const auto place = [&y, this](TalentItem* card) {
        if (card == nullptr) {
            return;
        }
        if (auto* rect = card->GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition({0.0f, y});
        }
        y += _views.CardStep;
    };
    for (TalentItem* card : _views.FakeTalents) {
        place(card);
    }
    place(_views.MainTalent);
}

void RollTalentsView::StartSpin() {
    _state = ROLL_STATE;
    if (_views.Column == nullptr) {
        return;
    }
    engine::RectTransform* column = _views.Column;
    column->SetAnchoredPosition({0.0f, 0.0f});
    // One step down per decoy brings the drawn card to the window: three decoys at a step of 300
    // end at -900, which cancels that card's own 900. This must stay in line with PlaceCards.
    const float end = -_views.CardStep * static_cast<float>(_views.FakeTalents.size());
    // The duration is the same SPIN_SECONDS that Show waits for, so the effect comes when the
    // column comes to rest. Changing only one of them would separate the two.
    _spin = engine::Tweens::To([column] { return column->AnchoredPosition().y; },
                               [column](float y) {
                                   column->SetAnchoredPosition({0.0f, y});
                               },
                               end, SPIN_SECONDS)
                .SetEase(engine::Ease::OutCubic)
                .SetUpdate(true);
}

void RollTalentsView::ShowFx() {
    if (_views.Fx == nullptr) {
        return;
    }
    _views.Fx->SetActive(true);
    engine::Transform& fx = _views.Fx->GetTransform();
    // The tween is given only its end value of 1, so the small starting scale has to be set before
    // it is created.
    fx.SetLocalScale(glm::vec3(FX_POP_FROM_SCALE, FX_POP_FROM_SCALE, 1.0f));
    _fxPop = engine::Tweens::To([&fx] { return fx.GetLocalScale(); },
                                [&fx](glm::vec3 scale) { fx.SetLocalScale(scale); }, glm::vec3(1.0f),
                                FX_POP_SECONDS)
                 .SetEase(engine::Ease::OutBack)
                 .SetUpdate(true);
}

// The window shows one card: the others fade as they leave it and are switched off beyond it.
void RollTalentsView::FadeCardsOutsideWindow() {
    // A step of zero would divide by zero below, and a negative one would turn the distances
    // negative and leave every card on.
    if (_views.Column == nullptr || _views.CardStep <= 0.0f) {
        return;
    }
    const float offset = _views.Column->AnchoredPosition().y;
    const auto fade = [offset, this](TalentItem* card) {
        if (card == nullptr) {
            return;
        }
        auto* rect = card->GetGameObject().GetComponent<engine::RectTransform>();
        if (rect == nullptr) {
            return;
        }
        // Distance from the window's centre, in steps. With the column at -450 and a step of 300,
        // the cards at 300 and 600 are both 0.5 away and half faded, while the one at 900 is 1.5
        // away and switched off.
        const float distance = std::abs(offset + rect->AnchoredPosition().y) / _views.CardStep;
        card->GetGameObject().SetActive(distance < 1.0f);
        if (auto* group = card->GetGameObject().GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(1.0f - distance);
        }
    };
    for (TalentItem* card : _views.FakeTalents) {
        fade(card);
    }
    fade(_views.MainTalent);
}

void RollTalentsView::OnApply() {
    // Only hides the view; the object stays alive, and the next Show switches it on again.
    GetGameObject().SetActive(false);
    if (_audioService != nullptr) {
        _audioService->PlayUpgradeTalent();
    }
}

} // namespace UI::Meta
