#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "data/UnitPreset.h"

namespace Data {

// A table of unit presets: the player's, the enemies' or the companions'.
class UnitPresetsData {
public:
    UnitPresetsData() = default;
    explicit UnitPresetsData(std::vector<UnitPreset> unitPresets) : _unitPresets(std::move(unitPresets)) {}

    // The first preset with this Id; null (after logging) when there is none.
    const UnitPreset* GetPreset(std::string_view id) const;
    // Every preset in list order.
    const std::vector<UnitPreset>& Presets() const { return _unitPresets; }

private:
    std::vector<UnitPreset> _unitPresets;
};

} // namespace Data
