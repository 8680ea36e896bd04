#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "data/WeaponPreset.h"

namespace Data {

class WeaponPresetsData {
public:
    WeaponPresetsData() = default;
    explicit WeaponPresetsData(std::vector<WeaponPreset> weaponPresets)
        : _weaponPresets(std::move(weaponPresets)) {}

    // The first preset with this Id; null (after logging) when there is none.
    const WeaponPreset* GetPreset(std::string_view id) const;
    // Every preset in list order.
    const std::vector<WeaponPreset>& Presets() const { return _weaponPresets; }

private:
    std::vector<WeaponPreset> _weaponPresets;
};

} // namespace Data
