/*
 * Builds the talent page and keeps it in step with the model and the wallet. Construct checks the
 * table, clones one card per talent and connects the buttons. Model and wallet connections exist
 * only while the page is enabled: Subscribe makes them and redraws everything, Unsubscribe drops
 * them. After that a soft currency change redraws the price, a cost change the whole page, and a
 * talent change one card and the total.
 */
#include "ui/meta/TalentsScreen.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "data/TalentsData.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/TalentsModel.h"
#include "ui/meta/ITabsOpener.h"
#include "ui/meta/TalentItem.h"
#include "utils/CurrencyExtensions.h"

namespace UI::Meta {

using Data::CurrencyType;
using Data::TalentRarity;

void TalentsScreen::Construct(Models::TalentsModel& talentsModel, const Data::TalentsData& talentsData,
                              Data::Currencies& currencies, ITabsOpener* tabs) {
    if (_talentsModel != nullptr) {
        throw std::logic_error("the talent page is constructed once");
    }
    if (_views.TalentItemTemplate == nullptr) {
        throw std::logic_error("the talent page needs a card template");
    }
    // Every rarity is checked before anything is made, so a bad table leaves no half-built page.
    std::array<int, Data::TALENT_RARITIES_COUNT> totals{};
    for (const Data::TalentsData::Item& talent : talentsData.Talents()) {
        RootOf(talent.Rarity);
        // Counted ahead of placing, because centring a row needs to know how many cards it will
        // hold.
        ++totals[static_cast<size_t>(talent.Rarity)];
    }
    // A set model marks the page as constructed, both for the check at the top and for Subscribe.
    // It is assigned after the table check, so a failed call can be repeated.
    _talentsModel = &talentsModel;
    _talentsData = &talentsData;
    _currencies = &currencies;
    _tabs = tabs;

    std::array<int, Data::TALENT_RARITIES_COUNT> placed{};
    for (const Data::TalentsData::Item& talent : talentsData.Talents()) {
        const auto rarity = static_cast<size_t>(talent.Rarity);
        engine::Transform& root = RootOf(talent.Rarity);
        const engine::GameObject& original = _views.TalentItemTemplate->GetGameObject();
        engine::GameObject& copy = engine::Instantiate(original, &root);
        // The clone's component is found by its position on the template's object, which relies on
        // copies keeping the component order.
        auto& item = static_cast<TalentItem&>(copy.ComponentAt(original.IndexOf(*_views.TalentItemTemplate)));
        item.GetGameObject().SetName("Talent" + std::string(Data::ToString(talent.Stat)));
        item.GetGameObject().SetActive(true);
        const int index = placed[rarity]++;
        const int row = index / _views.Columns;
        // With 4 columns and 6 cards of a rarity, index 5 falls in row 1, which holds min(4, 6 -
        // 4) = 2 cards. Its column is 1 - 0.5 = 0.5, so with a step of 250 by 200 it sits at x 125
        // and y -300, the middle of the second row.
        const int inRow = std::min(_views.Columns, totals[rarity] - row * _views.Columns);
        const float column =
            static_cast<float>(index % _views.Columns) - static_cast<float>(inRow - 1) * 0.5f;
        if (auto* rect = item.GetGameObject().GetComponent<engine::RectTransform>()) {
            rect->SetAnchoredPosition(
                {column * _views.CardStep.x, -(static_cast<float>(row) + 0.5f) * _views.CardStep.y});
        }
        item.Init(talent);
        _talentItems.push_back(&item);
    }

    if (_views.UpgradeButton != nullptr) {
        _upgradeConnection = _views.UpgradeButton->OnClick.Connect([this] { UpgradeClicked.Invoke(); });
    }
    if (_views.CloseButton != nullptr) {
        _closeConnection = _views.CloseButton->OnClick.Connect([this] {
            if (_tabs != nullptr) {
                _tabs->ForceOpenTab(TabType::Play);
            }
        });
    }
    // If the page is already showing, an earlier OnEnable found no model and subscribed to
    // nothing, so it is done here. A hidden page waits for its next OnEnable.
    if (GetGameObject().ActiveInHierarchy() && Enabled()) {
        Subscribe();
    }
}

void TalentsScreen::OnEnable() {
    Subscribe();
}

void TalentsScreen::OnDisable() {
    Unsubscribe();
}

// The button connections last from Construct until here; hiding the page does not drop them.
void TalentsScreen::OnDestroy() {
    Unsubscribe();
    _upgradeConnection.Reset();
    _closeConnection.Reset();
}

engine::Transform& TalentsScreen::RootOf(TalentRarity rarity) const {
    // A negative value turns into a huge unsigned one, so the single comparison below rejects both
    // ends.
    const auto index = static_cast<size_t>(rarity);
    if (index >= _views.RarityRoots.size()) {
        throw std::out_of_range("rarity: " + std::to_string(static_cast<int32_t>(rarity)) +
                                " is no talent rarity");
    }
    if (_views.RarityRoots[index] == nullptr) {
        throw std::logic_error(std::string("the talent page has no container for ") + Data::ToString(rarity) +
                               " talents");
    }
    return *_views.RarityRoots[index];
}

// Subscribing also shows the model as it is now: it may have changed while the page was hidden.
void TalentsScreen::Subscribe() {
    // The soft currency connection stands for all three, which are made and reset together. It
    // makes a repeated call harmless, so no handler is connected twice.
    if (_talentsModel == nullptr || _softConnection.Connected()) {
        return;
    }
    _softConnection = _currencies->SoftChanged.Connect([this](uint64_t soft) { RefreshUpgradeButton(soft); });
    // A new price comes with new levels (a purchase, a save read), so the whole page is read again.
    _costConnection = _talentsModel->UpgradeCostChanged.Connect([this] { Refresh(); });
    _talentConnection = _talentsModel->TalentChanged.Connect([this](Data::StatType stat) { OnTalentChanged(stat); });
    Refresh();
}

void TalentsScreen::Unsubscribe() {
    _softConnection.Reset();
    _costConnection.Reset();
    _talentConnection.Reset();
}

void TalentsScreen::Refresh() {
    for (TalentItem* item : _talentItems) {
        ShowLevel(*item);
    }
    RefreshTotal();
    // SoftChanged passes the amount along; a full refresh has no event behind it and asks the
    // wallet.
    RefreshUpgradeButton(_currencies->Get(CurrencyType::Soft));
}

void TalentsScreen::ShowLevel(TalentItem& item) const {
    // The bonus is computed from the level: base 1, 0.05 per level and level 3 give 1.15, which a
    // percentage card shows as "+15%".
    if (const Models::TalentsModel::Upgrade* upgrade = _talentsModel->TalentUpgrades().Find(item.Stat())) {
        item.UpdateLevel(upgrade->Level,
                         upgrade->BaseValue + upgrade->ValuePerLevel * static_cast<float>(upgrade->Level));
        return;
    }
    // Before the talent service has filled the model the table's base value is the honest bonus.
    for (const Data::TalentsData::Item& talent : _talentsData->Talents()) {
        if (talent.Stat == item.Stat()) {
            item.UpdateLevel(0, talent.BaseValue);
            return;
        }
    }
    item.UpdateLevel(0, 0.0f);
}

// Stops at the first card of that stat. The price is left alone, since it has its own event.
void TalentsScreen::OnTalentChanged(Data::StatType stat) {
    for (TalentItem* item : _talentItems) {
        if (item->Stat() == stat) {
            ShowLevel(*item);
            break;
        }
    }
    RefreshTotal();
}

void TalentsScreen::RefreshTotal() {
    if (_views.TotalLevels != nullptr) {
        _views.TotalLevels->SetText(std::to_string(_talentsModel->TotalUpgradesCount()));
    }
}

void TalentsScreen::RefreshUpgradeButton(uint64_t soft) {
    if (_views.UpgradeValueText == nullptr) {
        return;
    }
    // The price is read from the model each time, so only the wallet amount has to be passed in.
    // Holding exactly the price counts as affordable.
    const uint64_t cost = _talentsModel->UpgradeCost();
    _views.UpgradeValueText->SetText(Utils::CurrencyExtensions::FormatCurrency(cost));
    _views.UpgradeValueText->SetColor(soft >= cost ? AFFORDABLE_COLOR : UNAFFORDABLE_COLOR);
}

} // namespace UI::Meta
