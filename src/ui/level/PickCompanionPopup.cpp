/*
 * Shows the offers and the owned companions of the player's pick model and writes the choice back
 * into that model. Construct supplies the model, the setters supply the widgets, Awake subscribes
 * to the cards, and UpdateView refills everything from the model. A click arrives as a companion
 * type, is matched to an offer, stored in PickedCompanion and followed by Close. The cards have to
 * be set before Awake, because the clicks are wired there.
 */
#include "ui/level/PickCompanionPopup.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "container/Scope.h"
#include "core/progression/PlayerCompanionPickModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/RectTransform.h"
#include "services/audio/AudioService.h"
#include "ui/level/BindPopup.h"
#include "ui/level/PickCompanionPopupItem.h"
#include "ui/level/PickCompanionPopupMiniItem.h"

namespace UI::Popups::Core {
namespace {

// Any index other than 0 and 1 yields Companion3, so callers keep to 0 to 2. The result refers
// into the model, which lets UpdateView pass on the address of the offer it holds.
const std::optional<Models::PickedCompanionModel>& Offer(const Models::PlayerCompanionPickModel& model,
                                                         int index) {
    return index == 0 ? model.Companion1 : index == 1 ? model.Companion2 : model.Companion3;
}

} // namespace

void PickCompanionPopup::Install(container::Scope& levelScope, const PopupsService& popups) {
    // Construct comes first, so the popup has its model by the time it is bound. Audio is looked
    // up with TryResolve because the popup works without it.
    Construct(popups, levelScope.Lifetime(), levelScope.Resolve<Models::PlayerRuntimeDataModel>(),
              levelScope.TryResolve<Services::AudioService>());
    BindPopup(levelScope, *this);
}

void PickCompanionPopup::Construct(const PopupsService& popups, engine::CancellationToken lifetime,
                                   Models::PlayerRuntimeDataModel& playerRuntimeData,
                                   Services::AudioService* audio) {
    BaseStopTimePopup::Construct(popups, std::move(lifetime));
    _playerRuntimeData = &playerRuntimeData;
    _audio = audio;
}

void PickCompanionPopup::SetCompanionItems(const std::array<PickCompanionPopupItem*, CARDS_COUNT>& items) {
    // The click tokens are stored by card index. Replacing the cards after Awake would leave the
    // new ones without a handler and make OnDestroy use the tokens on cards that never issued
    // them.
    if (_clicksWired) {
        throw std::logic_error("PickCompanionPopup: the cards are set while the scene is built");
    }
    _companions = items;
}

void PickCompanionPopup::SetMiniCompanions(engine::Transform* root,
                                           const PickCompanionPopupMiniItem* miniTemplate, float step) {
    _miniCompanionsRoot = root;
    _miniCompanionTemplate = miniTemplate;
    _miniCompanionStep = step;
}

PickCompanionPopupItem* PickCompanionPopup::CompanionItem(int index) const {
    if (index < 0 || index >= CARDS_COUNT) {
        throw std::out_of_range("index: a pick popup has cards 0 to 2, not " + std::to_string(index));
    }
    return _companions[static_cast<size_t>(index)];
}

Models::PlayerCompanionPickModel* PickCompanionPopup::Model() const {
    return _playerRuntimeData == nullptr ? nullptr : &_playerRuntimeData->CompanionPickModel();
}

void PickCompanionPopup::Awake() {
    BaseStopTimePopup::Awake();
    for (size_t k = 0; k < _companions.size(); ++k) {
        if (_companions[k] != nullptr) {
            // The token goes under the card's own index, so OnDestroy can pair them again; empty
            // slots are skipped in both places.
            _clickSubscriptions[k] =
                _companions[k]->Clicked.Add([this](Data::CompanionType type) { OnCompanionClicked(type); });
        }
    }
    _clicksWired = true;
}

void PickCompanionPopup::OnDestroy() {
    // Without a preceding Awake there are no tokens to remove, and clearing the flag keeps a
    // second call from removing them twice.
    if (_clicksWired) {
        for (size_t k = 0; k < _companions.size(); ++k) {
            if (_companions[k] != nullptr) {
                _companions[k]->Clicked.Remove(_clickSubscriptions[k]);
            }
        }
        _clicksWired = false;
    }
    BaseStopTimePopup::OnDestroy();
}

void PickCompanionPopup::UpdateView() {
    const Models::PlayerCompanionPickModel* model = Model();
    if (model == nullptr) {
        return;
    }
    for (int k = 0; k < CARDS_COUNT; ++k) {
        PickCompanionPopupItem* item = _companions[static_cast<size_t>(k)];
        if (item == nullptr) {
            continue;
        }
        const auto& offer = Offer(*model, k);
        // SetData ignores null, so a card without an offer keeps its old content and is only
        // hidden by the next line.
        item->SetData(offer ? &*offer : nullptr);
        item->GetGameObject().SetActive(offer.has_value());
    }
    ShowMiniCompanions(*model);
}

void PickCompanionPopup::ShowMiniCompanions(const Models::PlayerCompanionPickModel& model) {
    // The copies of the last show go first, even when the strip has no root or template to be
    // rebuilt from.
    for (PickCompanionPopupMiniItem* item : _miniCompanions) {
        engine::Destroy(item->GetGameObject());
    }
    _miniCompanions.clear();
    if (_miniCompanionsRoot == nullptr || _miniCompanionTemplate == nullptr) {
        return;
    }
    // Centres the row on 0: three companions at step 100 start at -100 and sit at -100, 0 and 100,
    // while a single one sits at 0.
    const float first = -0.5f * _miniCompanionStep * (static_cast<float>(model.OwnCompanions.size()) - 1.0f);
    for (const Models::OwnCompanionModel& companion : model.OwnCompanions) {
        engine::GameObject& copy =
            engine::Instantiate(_miniCompanionTemplate->GetGameObject(), _miniCompanionsRoot);
        auto& item = copy.RequireComponent<PickCompanionPopupMiniItem>();
        item.SetData(companion);
        if (auto* rect = copy.GetComponent<engine::RectTransform>()) {
            // The copy is added to the list only at the end of the loop, so the size here is its
            // own index. The y of the template is kept.
            const float x = first + _miniCompanionStep * static_cast<float>(_miniCompanions.size());
            rect->SetAnchoredPosition({x, rect->AnchoredPosition().y});
        }
        copy.SetActive(true);
        _miniCompanions.push_back(&item);
    }
    _miniCompanionsRoot->GetGameObject().SetActive(!_miniCompanions.empty());
}

void PickCompanionPopup::OnCompanionClicked(Data::CompanionType type) {
    Models::PlayerCompanionPickModel* model = Model();
    if (model == nullptr) {
        return;
    }
    if (_audio != nullptr) {
        _audio->PlayCompanionPick();
    }
    bool picked = false;
    // Stops at the first match, so of two offers with the same type the lower card would win.
    for (int k = 0; k < CARDS_COUNT && !picked; ++k) {
        const auto& offer = Offer(*model, k);
        if (offer && offer->CompanionType == type) {
            model->PickedCompanion = offer;
            picked = true;
        }
    }
    if (!picked) {
        engine::Log::Error("PickCompanionPopup: no offer of companion type " +
                           std::to_string(static_cast<int>(type)) + " is open; nothing is picked");
    }
    // Reached also when nothing matched, so a click ends the popup whether or not PickedCompanion
    // was written.
    Close();
}

} // namespace UI::Popups::Core
