#include "ui/level/PlayerHealthUI.h"

#include <string>

#include "core/world/UnitsHealthForShowModel.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "utils/Conversions.h"

namespace UI::Core {

void PlayerHealthUI::Refresh() {
    if (_healthsModel == nullptr) {
        return;
    }
    const auto& health = _healthsModel->PlayerHealthData;
    if (_slider != nullptr) {
        // No maximum (not yet collected, or a broken preset) reads as empty rather than a full bar.
        _slider->SetValue(health.MaxHealth > 0.0f ? health.Health / health.MaxHealth : 0.0f);
    }
    const std::pair<int32_t, int32_t> numbers{Utils::TruncateToInt(health.Health),
                                              Utils::TruncateToInt(health.MaxHealth)};
    if (_healthText != nullptr && _shown != numbers) {
        _shown = numbers;
        _healthText->SetText(std::to_string(numbers.first) + "/" + std::to_string(numbers.second));
    }
}

} // namespace UI::Core
