#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "data/StatType.h"
#include "data/TalentsData.h"
#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tween/Tween.h"
#include "meta/IRollTalentsView.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Transform;
} // namespace engine

namespace Data {
class TalentsData;
}

namespace Models {
class TalentsModel;
}

namespace Services {
class AudioService;
}

namespace UI::Meta {

class TalentItem;

// The roll of a purchase, shown above the talent page: a column of decoy cards spins through a window
// and stops on the talent drawn, a celebration bursts, and the apply button closes the view. Shown, it
// covers the whole screen and takes every touch, so the page's upgrade button cannot be pressed again
// during a roll. It waits in unscaled time: a menu that came back from a paused level with the time
// scale at 0 must not leave a purchase hanging.
class RollTalentsView : public engine::Behaviour, public Services::Meta::IRollTalentsView {
public:
    static constexpr float START_DELAY_SECONDS = 0.5f;
    static constexpr float SPIN_SECONDS = 1.6f;
    static constexpr float FX_DELAY_SECONDS = 0.15f;
    // The spinning column's animation state.
    static constexpr std::string_view ROLL_STATE = "Roll";
    // The effect grows in with a little overshoot.
    static constexpr float FX_POP_SECONDS = 0.35f;
    static constexpr float FX_POP_FROM_SCALE = 0.5f;
    // Rays turn slowly behind the card while the effect is shown, in degrees per second.
    static constexpr float FX_SPIN_DEGREES_PER_SECOND = 30.0f;

    // The view's widgets, set while building the scene.
    struct Views {
        // The decoys, in the order the column shows them before the drawn talent.
        std::vector<TalentItem*> FakeTalents;
        TalentItem* MainTalent = nullptr;
        // Moves the cards through the window; the cards are placed in it by Construct.
        engine::RectTransform* Column = nullptr;
        // Distance between two cards of the column, in canvas units.
        float CardStep = 300.0f;
        engine::Button* ApplyButton = nullptr;
        engine::GameObject* Fx = nullptr;
        // Turned while the effect shows; may be null.
        engine::Transform* FxRays = nullptr;
    };

    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }

    // Places the cards in the column and makes the apply button close the view. `audio` may be null.
    void Construct(const Data::TalentsData& talentsData, const Models::TalentsModel& talentsModel,
                   Services::AudioService* audio);

    // Ends when the column has stopped on `stat` and the apply button shows; with OperationCanceled when
    // the view is destroyed first.
    engine::Task<> Show(Data::StatType stat) override;

    // Between the start of the spin and its stop.
    bool IsSpinning() const { return _spin.IsActive(); }
    // The state last started on the column, empty before the first roll.
    std::string_view CurrentState() const { return _state; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    const Data::TalentsData::Item* ItemOf(Data::StatType stat) const;
    void ShowNextLevel(TalentItem& card, Data::StatType stat) const;
    void PlaceCards();
    void StartSpin();
    void ShowFx();
    void FadeCardsOutsideWindow();
    void OnApply();

    Views _views;
    const Data::TalentsData* _talentsData = nullptr;
    const Models::TalentsModel* _talentsModel = nullptr;
    Services::AudioService* _audioService = nullptr;
    std::array<Data::StatType, Data::STAT_TYPES_COUNT> _stats{};
    engine::Connection _applyConnection;
    std::string_view _state;
    // Ends a roll whose view is gone.
    engine::CancellationTokenSource _destroyed;
    engine::Tween _spin;
    engine::Tween _fxPop;
};

} // namespace UI::Meta
