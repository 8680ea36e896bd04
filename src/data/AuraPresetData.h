#pragma once

#include <string_view>
#include <utility>
#include <vector>

#include "data/AuraPreset.h"

namespace Data {

// The aura presets that aura weapons request: the squad's (owned by the player, whichever unit cast it)
// and an enemy's. The aura table must hold both.
inline constexpr std::string_view COMPANION_DAMAGE_INCREASE_AURA_ID = "CompanionDamageIncreaseAura";
inline constexpr std::string_view DAMAGE_INCREASE_AURA_ID = "DamageIncreaseAura";

class AuraPresetData {
public:
    AuraPresetData() = default;
    explicit AuraPresetData(std::vector<AuraPreset> auraPresets) : _auraPresets(std::move(auraPresets)) {}

    // The first preset with this Id; null (after logging) when there is none.
    const AuraPreset* GetPreset(std::string_view id) const;
    // Every preset in list order.
    const std::vector<AuraPreset>& Presets() const { return _auraPresets; }

private:
    std::vector<AuraPreset> _auraPresets;
};

} // namespace Data
