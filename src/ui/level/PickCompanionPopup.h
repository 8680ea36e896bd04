#pragma once

#include <array>
#include <vector>

#include "data/CompanionType.h"
#include "engine/core/Event.h"
#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IInstalledPopup.h"

namespace engine {
class Transform;
}

namespace Models {
class PlayerRuntimeDataModel;
struct PlayerCompanionPickModel;
} // namespace Models

namespace Services {
class AudioService;
}

namespace UI::Popups::Core {

class PickCompanionPopupItem;
class PickCompanionPopupMiniItem;

// The companion pick after a level-up: up to three offer cards and a strip of the companions the squad
// already has. Tapping a card picks its offer and closes the popup; the level applies the pick.
class PickCompanionPopup : public BaseStopTimePopup, public IInstalledPopup {
public:
    IPopup& Popup() override { return *this; }
    // Constructs itself from the level scope's models, then binds itself there.
    void Install(container::Scope& levelScope, const PopupsService& popups) override;
    static constexpr int CARDS_COUNT = 3;

    // `playerRuntimeData`'s companion pick model is the popup's model: it must outlive the popup's
    // last show. Called by the installer before the scope starts.
    // `audio` plays the pick; null picks in silence.
    void Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                   Models::PlayerRuntimeDataModel& playerRuntimeData,
                   Services::AudioService* audio = nullptr);

    // The cards showing Companion1..3, inside the popup. Set them while building the scene.
    void SetCompanionItems(const std::array<PickCompanionPopupItem*, CARDS_COUNT>& items);
    // The strip of owned companions, hidden while the squad has none, and the inactive template copied
    // into it for each; the copies sit in a row centred in the strip, `step` canvas units apart.
    void SetMiniCompanions(engine::Transform* root, const PickCompanionPopupMiniItem* miniTemplate,
                           float step);

    // Card `index` (0 shows Companion1), or null when not set; std::out_of_range outside [0, 3).
    PickCompanionPopupItem* CompanionItem(int index) const;
    // The strip's items of the last show, in the order of OwnCompanions.
    const std::vector<PickCompanionPopupMiniItem*>& MiniCompanions() const { return _miniCompanions; }
    // Null before Construct.
    Models::PlayerCompanionPickModel* Model() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void UpdateView() override;

private:
    void OnCompanionClicked(Data::CompanionType type);
    void ShowMiniCompanions(const Models::PlayerCompanionPickModel& model);

    Models::PlayerRuntimeDataModel* _playerRuntimeData = nullptr;
    Services::AudioService* _audio = nullptr;
    std::array<PickCompanionPopupItem*, CARDS_COUNT> _companions{};
    std::array<engine::Event<Data::CompanionType>::Token, CARDS_COUNT> _clickSubscriptions{};
    bool _clicksWired = false;
    engine::Transform* _miniCompanionsRoot = nullptr;
    const PickCompanionPopupMiniItem* _miniCompanionTemplate = nullptr;
    float _miniCompanionStep = 0.0f;
    std::vector<PickCompanionPopupMiniItem*> _miniCompanions;
};

} // namespace UI::Popups::Core
