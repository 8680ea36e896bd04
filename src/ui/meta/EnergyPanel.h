#pragma once


#include "engine/core/Event.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace Data {
class Currencies;
}

namespace Services::Meta {
class EnergyService;
}

namespace UI::Meta {

// The energy as "40/50" with a fill, and below the cap the time to the next unit.
class EnergyPanel : public engine::Behaviour {
public:
    void SetViews(engine::Text* value, engine::Text* timer, engine::Image* fill);
    // Starts following the wallet at once when the panel is already shown.
    void Construct(Services::Meta::EnergyService& energyService, Data::Currencies& currencies);
    const engine::Text* ValueText() const { return _value; }
    const engine::Text* TimerText() const { return _timer; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Subscribe();
    void Unsubscribe();
    void Show(uint64_t energy);
    void RefreshTimer();

    Services::Meta::EnergyService* _energyService = nullptr;
    Data::Currencies* _currencies = nullptr;
    engine::Text* _value = nullptr;
    engine::Text* _timer = nullptr;
    engine::Image* _fill = nullptr;
    engine::Connection _subscription;
};

} // namespace UI::Meta
