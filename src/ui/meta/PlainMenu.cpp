/*
 * Binds the menu's widgets to the level, currency, energy and talent models by polling: each Tick
 * redraws the texts and button states from the current values, so no model has to notify the menu.
 * Clicks go the other way, from Initialize's handlers to the levels service or to OnPlay, which
 * pays and starts the load. Initialize must come before Dispose, which removes the handlers it
 * added. Widgets left null are skipped throughout.
 */
#include "ui/meta/PlainMenu.h"

#include <algorithm>
#include <string>

#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "meta/LevelsService.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "utils/CurrencyExtensions.h"
#include "utils/TimeUtils.h"

namespace UI::Meta {

using Data::CurrencyType;
using Services::Meta::EnergyService;

// The view struct is copied, so its pointers must be filled in before construction. The services
// and models are held by reference and must outlive the menu.
PlainMenu::PlainMenu(const PlainMenuView& view, Services::Meta::LevelsService& levels, EnergyService& energy,
                     Data::Currencies& currencies, Models::TalentsModel& talents,
                     const Models::LevelRuntimeModel& levelRuntime,
                     Services::Meta::SceneLoadService& sceneLoad)
    : _view(view), _levels(levels), _energy(energy), _currencies(currencies), _talents(talents),
      _levelRuntime(levelRuntime), _sceneLoad(sceneLoad) {}

void PlainMenu::Initialize() {
    if (_view.PrevLevel != nullptr) {
        // The token is kept because the handler captures this and has to be removed before the
        // menu goes away. Its result appears through the next Refresh.
        _prevToken = _view.PrevLevel->OnClick.Add([this] { _levels.SelectPrevLevel(); });
    }
    if (_view.NextLevel != nullptr) {
        _nextToken = _view.NextLevel->OnClick.Add([this] { _levels.SelectNextLevel(); });
    }
    if (_view.Play != nullptr) {
        _playToken = _view.Play->OnClick.Add([this] { OnPlay(); });
    }
    Refresh();
}

void PlainMenu::Tick() {
    Refresh();
}

void PlainMenu::Dispose() {
    // A token exists only if the widget was there in Initialize, and _view does not change
    // afterwards, so the pointer needs no second null check.
    if (_prevToken) {
        _view.PrevLevel->OnClick.Remove(*_prevToken);
    }
    if (_nextToken) {
        _view.NextLevel->OnClick.Remove(*_nextToken);
    }
    if (_playToken) {
        _view.Play->OnClick.Remove(*_playToken);
    }
}

void PlainMenu::OnPlay() {
    // TryToSpend has to stay last: it takes the energy, and short-circuiting keeps it from running
    // when play was already pressed or a load is under way.
    if (_playPressed || _sceneLoad.IsLoading() ||
        !_currencies.TryToSpend(CurrencyType::Energy, EnergyService::ENERGY_FOR_PLAY)) {
        return;
    }
    // Nothing sets this back to false, so one menu object starts at most one load. Without it the
    // next Tick would enable the button again if enough energy were left.
    _playPressed = true;
    // Play cannot be null here, because OnPlay is reached only from that button's own click.
    _view.Play->SetInteractable(false);
    _sceneLoad.LoadCore();
}

void PlainMenu::Refresh() {
    // Both amounts are read once, so the button states and the texts drawn in this pass agree with
    // each other.
    const uint64_t energy = _currencies.Get(CurrencyType::Energy);
    const uint64_t soft = _currencies.Get(CurrencyType::Soft);
    if (_view.LevelName != nullptr) {
        const Data::LevelConfig* level = _levelRuntime.SelectedLevel();
        _view.LevelName->SetText(level == nullptr ? std::string() : level->Name);
    }
    if (_view.PrevLevel != nullptr) {
        _view.PrevLevel->SetInteractable(_levels.CanSelectPrevLevel());
    }
    if (_view.NextLevel != nullptr) {
        _view.NextLevel->SetInteractable(_levels.CanSelectNextLevel());
    }
    if (_view.Play != nullptr) {
        _view.Play->SetInteractable(!_playPressed && energy >= EnergyService::ENERGY_FOR_PLAY);
    }
    if (_view.Talent != nullptr) {
        _view.Talent->SetInteractable(soft >= _talents.UpgradeCost());
    }
    if (_view.TalentCaption != nullptr) {
        // The notification flag only adds a leading "! " to the caption; it does not affect
        // whether the button is enabled.
        _view.TalentCaption->SetText(std::string(_talentsNotification ? "! " : "") + "TALENT " +
                                     Utils::CurrencyExtensions::FormatCurrency(_talents.UpgradeCost()));
    }
    if (_view.Wallet != nullptr) {
        _view.Wallet->SetText("COINS " + Utils::CurrencyExtensions::FormatCurrency(soft) + "   GEMS " +
                              Utils::CurrencyExtensions::FormatCurrency(_currencies.Get(CurrencyType::Hard)));
    }
    if (_view.Energy != nullptr) {
        std::string text = "ENERGY " + Utils::CurrencyExtensions::FormatCurrency(energy) + "/" +
                           std::to_string(EnergyService::MAX_ENERGY);
        // The countdown is appended only below the maximum. A due time already passed gives
        // negative ticks, which are raised to 0 so that no negative time is shown.
        if (!_energy.IsMaxEnergy()) {
            text +=
                "  +1 IN " + Utils::TimeUtils::ToString(std::max<int64_t>(_energy.TicksToNextEnergy(), 0));
        }
        _view.Energy->SetText(text);
    }
}

} // namespace UI::Meta
