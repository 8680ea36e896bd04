#pragma once

#include <string>
#include <string_view>

#include "data/AuraPresetData.h"
#include "data/LevelsData.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"

namespace Data {

// The preset of the player's table that the player's unit is made from.
inline constexpr std::string_view PLAYER_PRESET_ID = "Player";

// A loaded table and the name its file went by when it was loaded, which errors repeat.
template <class T> struct LoadedTable {
    const T& Records;
    std::string File;
};

struct ConfigTables {
    LoadedTable<UnitPresetsData> PlayerPresets;
    LoadedTable<UnitPresetsData> EnemyPresets;
    LoadedTable<UnitPresetsData> CompanionPresets;
    LoadedTable<WeaponPresetsData> WeaponPresets;
    LoadedTable<LevelsData> Levels;
    LoadedTable<AuraPresetData> AuraPresets;
};

// The checks that need several tables, run once all are loaded: the player's table holds
// PLAYER_PRESET_ID, every unit's WeaponId names a weapon preset, every stream's EnemyId an enemy
// preset, and the aura table holds the two presets aura weapons request. ConfigError at the first failure,
// worded like the loader's: file, record, field.
void CrossCheckConfig(const ConfigTables& tables);

} // namespace Data
