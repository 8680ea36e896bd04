/*
 * Keeps a text equal to one wallet amount by listening to that currency's change event between
 * enable and disable. Subscribing also writes the current amount, since changes made while the
 * panel was hidden went unheard.
 */
#include "ui/meta/CurrencyPanel.h"

#include "engine/ui/Text.h"
#include "meta/Currencies.h"
#include "utils/CurrencyExtensions.h"

namespace UI::Meta {

void CurrencyPanel::Construct(Data::Currencies& currencies) {
    Unsubscribe();
    _currencies = &currencies;
    if (IsActiveAndEnabled()) {
        Subscribe();
    }
}

void CurrencyPanel::OnEnable() {
    Subscribe();
}

void CurrencyPanel::OnDisable() {
    Unsubscribe();
}

void CurrencyPanel::Subscribe() {
    // Construct and OnEnable may come in either order: without a wallet this leaves the work to
    // Construct, and a live connection is not doubled.
    if (_currencies == nullptr || _subscription.Connected()) {
        return;
    }
    _subscription = Changed().Connect([this](uint64_t amount) { Show(amount); });
    Show(_currencies->Get(_type));
}

void CurrencyPanel::Unsubscribe() {
    _subscription.Reset();
}

void CurrencyPanel::Show(uint64_t amount) {
    if (_value != nullptr) {
        _value->SetText(Utils::CurrencyExtensions::FormatCurrency(amount));
    }
}

engine::Event<uint64_t>& CurrencyPanel::Changed() const {
    return _type == Data::CurrencyType::Hard ? _currencies->HardChanged : _currencies->SoftChanged;
}

} // namespace UI::Meta
