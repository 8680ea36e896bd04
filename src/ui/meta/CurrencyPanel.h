#pragma once


#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"
#include "meta/CurrencyType.h"

namespace engine {
class Text;
}

namespace Data {
class Currencies;
}

namespace UI::Meta {

// Shows one amount of the wallet while the panel is shown, following its change event.
class CurrencyPanel : public engine::Behaviour {
public:
    void SetValueText(engine::Text* value) { _value = value; }
    // Starts following the wallet at once when the panel is already shown.
    void Construct(Data::Currencies& currencies);

protected:
    explicit CurrencyPanel(Data::CurrencyType type) : _type(type) {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Show(uint64_t amount);
    engine::Event<uint64_t>& Changed() const;

    Data::CurrencyType _type;
    Data::Currencies* _currencies = nullptr;
    engine::Text* _value = nullptr;
    engine::Connection _subscription;
};

class SoftCurrencyPanel final : public CurrencyPanel {
public:
    SoftCurrencyPanel() : CurrencyPanel(Data::CurrencyType::Soft) {}
};

class HardCurrencyPanel final : public CurrencyPanel {
public:
    HardCurrencyPanel() : CurrencyPanel(Data::CurrencyType::Hard) {}
};

} // namespace UI::Meta
