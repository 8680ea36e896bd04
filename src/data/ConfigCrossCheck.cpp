/*
 * Checks the links between configuration tables that have already loaded one by one.
 * CrossCheckConfig runs the checks in a fixed order, and the first miss throws through Fail, so
 * one run reports one problem. Unit and level references are looked up in another table, and the
 * error then names the file holding the reference, not the table searched.
 */
#include "data/ConfigCrossCheck.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "data/ConfigError.h"
#include "data/ConfigNode.h"

namespace Data {

namespace {

// GetPreset would log the miss; here a miss is the error itself.
template <class Preset> bool HasPreset(const std::vector<Preset>& presets, std::string_view id) {
    // Compares exactly, including case, so "knife" does not find "Knife".
    return std::any_of(presets.begin(), presets.end(),
                       [id](const Preset& preset) { return preset.Id == id; });
}

std::string Element(std::string_view table, size_t index) {
    return std::string(table) + "[" + std::to_string(index) + "]";
}

std::string Quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Joins the parts as "file: place: problem"; callers need no return after it because it always
// throws.
[[noreturn]] void Fail(const std::string& file, const std::string& place, std::string_view problem) {
    throw ConfigError(file + ": " + place + ": " + std::string(problem));
}

// Works on one unit table at a time, so its File is the right one to name in the error.
void CheckWeaponIds(const LoadedTable<UnitPresetsData>& units, const WeaponPresetsData& weapons) {
    const std::vector<UnitPreset>& presets = units.Records.Presets();
    for (size_t i = 0; i < presets.size(); ++i) {
        if (!HasPreset(weapons.Presets(), presets[i].WeaponId)) {
            Fail(units.File,
                 ConfigNode::RecordLabel(Element("_unitPresets", i), "Id", presets[i].Id) + ": WeaponId",
                 "no weapon preset " + Quoted(presets[i].WeaponId));
        }
    }
}

// Searches the enemy table only: an EnemyId found just among the companions still fails. With w =
// 1 and s = 2 the place ends in Waves[1].EnemyWaves[2].EnemyId.
void CheckEnemyIds(const LoadedTable<LevelsData>& levels, const UnitPresetsData& enemies) {
    const std::vector<LevelConfig>& records = levels.Records.Levels();
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<LevelWave>& waves = records[i].Waves;
        for (size_t w = 0; w < waves.size(); ++w) {
            for (size_t s = 0; s < waves[w].EnemyWaves.size(); ++s) {
                const std::string& enemyId = waves[w].EnemyWaves[s].EnemyId;
                if (!HasPreset(enemies.Presets(), enemyId)) {
                    Fail(levels.File,
                         ConfigNode::RecordLabel(Element("_levels", i), "Name", records[i].Name) + ": " +
                             Element("Waves", w) + "." + Element("EnemyWaves", s) + ".EnemyId",
                         "no enemy preset " + Quoted(enemyId));
                }
            }
        }
    }
}

// Aura weapons name these presets in code, so a table without one fails only when such a weapon fires.
void CheckAuraIds(const LoadedTable<AuraPresetData>& auras) {
    // Each second string completes the error sentence after "which", so it must read as a clause
    // without a subject pronoun.
    const std::pair<std::string_view, std::string_view> requested[] = {
        {COMPANION_DAMAGE_INCREASE_AURA_ID, "the squad's aura weapons request"},
        {DAMAGE_INCREASE_AURA_ID, "enemies' aura weapons request"},
    };
    for (const auto& [id, requester] : requested) {
        if (!HasPreset(auras.Records.Presets(), id)) {
            Fail(auras.File, "_auraPresets", "no preset " + Quoted(id) + ", which " + std::string(requester));
        }
    }
}

} // namespace

void CrossCheckConfig(const ConfigTables& tables) {
    if (!HasPreset(tables.PlayerPresets.Records.Presets(), PLAYER_PRESET_ID)) {
        Fail(tables.PlayerPresets.File, "_unitPresets",
             "no preset " + Quoted(PLAYER_PRESET_ID) + ", which the player's unit is made from");
    }
    // Pointers, because a braced list of the tables themselves would copy each File string.
    for (const LoadedTable<UnitPresetsData>* units :
         {&tables.PlayerPresets, &tables.EnemyPresets, &tables.CompanionPresets}) {
        CheckWeaponIds(*units, tables.WeaponPresets.Records);
    }
    CheckEnemyIds(tables.Levels, tables.EnemyPresets.Records);
    CheckAuraIds(tables.AuraPresets);
}

} // namespace Data
