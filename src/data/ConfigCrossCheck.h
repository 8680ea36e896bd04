#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/AuraPresetData.h"
#include "data/ExperienceData.h"
#include "data/GradeIconsData.h"
#include "data/LevelsData.h"
#include "data/TalentsData.h"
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
    LoadedTable<ExperienceData> Experience;
    LoadedTable<GradeIconsData> GradeIcons;
    LoadedTable<TalentsData> Talents;
    // Where the pictures the tables name lie, each as "<name>.svg".
    std::filesystem::path PicturesDir;
};

// The checks that need several tables, run once all are loaded: the player's table holds
// PLAYER_PRESET_ID, every unit's WeaponId names a weapon preset, every stream's EnemyId an enemy
// preset, and the aura table holds the two presets aura weapons request. The companion table holds a
// preset with a template for every companion type at every grade ("Knife1" ... "Sniper6"), and the grades
// of one type list the same stats in the same order, since the pick popup compares them by position. Every
// experience entry names an enemy preset and every enemy preset has an entry (its orbs would be worth
// nothing), and there is one grade icon per grade. Every picture a unit, a talent or a grade names exists
// under PicturesDir (an empty name shows none). ConfigError at the first failure, worded like the
// loader's: file, record, field.
void CrossCheckConfig(const ConfigTables& tables);

} // namespace Data
