/*
 * Shows energy along two paths: the amount and the fill follow the wallet's change event, while
 * the countdown is read again on each update. Neither shows anything until Construct has supplied
 * the service and the wallet, and the event connection is held between enable and disable.
 */
#include "ui/meta/EnergyPanel.h"

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "meta/EnergyService.h"
#include "utils/CurrencyExtensions.h"
#include "utils/TimeUtils.h"

namespace UI::Meta {

using Services::Meta::EnergyService;

void EnergyPanel::SetViews(engine::Text* value, engine::Text* timer, engine::Image* fill) {
    _value = value;
    _timer = timer;
    _fill = fill;
}

void EnergyPanel::Construct(EnergyService& energyService, Data::Currencies& currencies) {
    // Lets go of the earlier wallet first; Subscribe returns early while a connection is live and
    // would stay on the old one.
    Unsubscribe();
    _energyService = &energyService;
    _currencies = &currencies;
    if (IsActiveAndEnabled()) {
        Subscribe();
        RefreshTimer();
    }
}

void EnergyPanel::OnEnable() {
    Subscribe();
}

void EnergyPanel::OnDisable() {
    Unsubscribe();
}

void EnergyPanel::Update() {
    RefreshTimer();
}

void EnergyPanel::Subscribe() {
    if (_currencies == nullptr || _subscription.Connected()) {
        return;
    }
    _subscription = _currencies->EnergyChanged.Connect([this](uint64_t energy) { Show(energy); });
    Show(_currencies->Get(Data::CurrencyType::Energy));
}

void EnergyPanel::Unsubscribe() {
    _subscription.Reset();
}

void EnergyPanel::Show(uint64_t energy) {
    if (_value != nullptr) {
        _value->SetText(Utils::CurrencyExtensions::FormatCurrency(energy) + "/" +
                        std::to_string(EnergyService::MAX_ENERGY));
    }
    if (_fill != nullptr) {
        // Both sides are cast before dividing, as integer division would give 0 below the cap.
        // With a cap of 50, an energy of 40 fills 0.8.
        _fill->SetFillAmount(static_cast<float>(energy) / static_cast<float>(EnergyService::MAX_ENERGY));
    }
}

void EnergyPanel::RefreshTimer() {
    if (_energyService == nullptr || _timer == nullptr) {
        return;
    }
    if (_energyService->IsMaxEnergy()) {
        // At the cap there is no next unit to count down to; the first refresh below it turns the
        // timer back on.
        _timer->GetGameObject().SetActive(false);
        return;
    }
    _timer->GetGameObject().SetActive(true);
    const int64_t ticks = _energyService->TicksToNextEnergy();
    // Negative only before this frame's catch-up has run: the last reading stands.
    if (ticks >= 0) {
        _timer->SetText(Utils::TimeUtils::ToString(ticks));
    }
}

} // namespace UI::Meta
