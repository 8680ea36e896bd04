#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include "engine/scene/Behaviour.h"

namespace engine {
class Slider;
class Text;
} // namespace engine

namespace Models {
class UnitsHealthForShowModel;
}

namespace UI::Core {

// The player's health as a bar and as "health/max", both truncated to integers.
class PlayerHealthUI : public engine::Behaviour {
public:
    void Construct(const Models::UnitsHealthForShowModel& healthsModel) { _healthsModel = &healthsModel; }
    // Set while building the scene; either may be left empty.
    void SetSlider(engine::Slider* slider) { _slider = slider; }
    void SetHealthText(engine::Text* text) { _healthText = text; }

    // Shows the model as it is now; Update calls it every frame.
    void Refresh();

protected:
    void Update() override { Refresh(); }

private:
    const Models::UnitsHealthForShowModel* _healthsModel = nullptr;
    engine::Slider* _slider = nullptr;
    engine::Text* _healthText = nullptr;
    // What the text shows, so it is rebuilt only when a number changes.
    std::optional<std::pair<int32_t, int32_t>> _shown;
};

} // namespace UI::Core
