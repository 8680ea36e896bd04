/*
 * Checks what no configuration table can tell by itself: that the ids one table uses exist in
 * another, that the presets requested from code are there, and that the named pictures are on
 * disk. CrossCheckConfig runs the checks in turn over the loaded tables and changes none of them.
 * The first problem throws a ConfigError made of the file, the place in it and the problem, so one
 * run reports one mistake. The small helpers at the top build those places, so that errors from
 * different tables read alike.
 */
#include "data/ConfigCrossCheck.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "data/CompanionType.h"
#include "data/ConfigError.h"
#include "data/ConfigNode.h"

namespace Data {

namespace {

// GetPreset would log the miss; here a miss is the error itself.
template <class Preset> bool HasPreset(const std::vector<Preset>& presets, std::string_view id) {
    return std::any_of(presets.begin(), presets.end(),
                       [id](const Preset& preset) { return preset.Id == id; });
}

// Indices count from 0, as in the file's array: Element("_levels", 2) gives "_levels[2]".
std::string Element(std::string_view table, size_t index) {
    return std::string(table) + "[" + std::to_string(index) + "]";
}

// Never returns, and callers rely on it: CheckCompanionGrades uses presets[index] right after the
// test for a missing preset.
[[noreturn]] void Fail(const std::string& file, const std::string& place, std::string_view problem) {
    throw ConfigError(file + ": " + place + ": " + std::string(problem));
}

void CheckWeaponIds(const LoadedTable<UnitPresetsData>& units, const WeaponPresetsData& weapons) {
    const std::vector<UnitPreset>& presets = units.Records.Presets();
    for (size_t i = 0; i < presets.size(); ++i) {
        // An empty WeaponId gets no exemption; it fails like any other id that no weapon preset
        // has.
        if (!HasPreset(weapons.Presets(), presets[i].WeaponId)) {
            Fail(units.File,
                 ConfigNode::RecordLabel(Element("_unitPresets", i), "Id", presets[i].Id) + ": WeaponId",
                 "no weapon preset " + ConfigNode::Quote(presets[i].WeaponId));
        }
    }
}

void CheckEnemyIds(const LoadedTable<LevelsData>& levels, const UnitPresetsData& enemies) {
    const std::vector<LevelConfig>& records = levels.Records.Levels();
    for (size_t i = 0; i < records.size(); ++i) {
        const std::vector<LevelWave>& waves = records[i].Waves;
        for (size_t w = 0; w < waves.size(); ++w) {
            for (size_t s = 0; s < waves[w].EnemyWaves.size(); ++s) {
                const std::string& enemyId = waves[w].EnemyWaves[s].EnemyId;
                if (!HasPreset(enemies.Presets(), enemyId)) {
                    // The place leads down to the single entry, for example
                    // "Waves[1].EnemyWaves[0].EnemyId" after the level's label.
                    Fail(levels.File,
                         ConfigNode::RecordLabel(Element("_levels", i), "Name", records[i].Name) + ": " +
                             Element("Waves", w) + "." + Element("EnemyWaves", s) + ".EnemyId",
                         "no enemy preset " + ConfigNode::Quote(enemyId));
                }
            }
        }
    }
}

// Aura weapons name these presets in code, so a table without one fails only when such a weapon fires.
void CheckAuraIds(const LoadedTable<AuraPresetData>& auras) {
    // Code that starts requesting another aura preset needs an entry here, or its absence goes
    // unnoticed until it is requested. The second text completes the error's sentence after
    // "which".
    const std::pair<std::string_view, std::string_view> requested[] = {
        {COMPANION_DAMAGE_INCREASE_AURA_ID, "the squad's aura weapons request"},
        {DAMAGE_INCREASE_AURA_ID, "enemies' aura weapons request"},
    };
    for (const auto& [id, requester] : requested) {
        if (!HasPreset(auras.Records.Presets(), id)) {
            Fail(auras.File, "_auraPresets",
                 "no preset " + ConfigNode::Quote(id) + ", which " + std::string(requester));
        }
    }
}

// The index of the first preset of this id, or presets.size().
size_t IndexOf(const std::vector<UnitPreset>& presets, std::string_view id) {
    const auto found = std::find_if(presets.begin(), presets.end(),
                                    [id](const UnitPreset& preset) { return preset.Id == id; });
    return static_cast<size_t>(found - presets.begin());
}

// The index must be that of an existing preset, so a missing one is reported against the table as
// a whole instead.
std::string UnitLabel(const std::vector<UnitPreset>& presets, size_t index) {
    return ConfigNode::RecordLabel(Element("_unitPresets", index), "Id", presets[index].Id);
}

// Where `grade` lists other stats than `first`, the grade of the same type the others are held to.
void CheckSameStats(const LoadedTable<UnitPresetsData>& companions, size_t first, size_t grade) {
    const std::vector<UnitPreset>& presets = companions.Records.Presets();
    const std::vector<Stat>& expected = presets[first].Stats;
    const std::vector<Stat>& stats = presets[grade].Stats;
    const std::string firstId = presets[first].Id;
    // The common part is compared first, so a stat left out in the middle is reported where the
    // lists part. If grade 1 lists A, B, C and grade 2 lists A, C, the error is at Stats[1]. If
    // grade 2 lists A, B, the loop passes and the size test below reports 2 stats against 3. Only
    // the types are compared; the values may differ between grades.
    for (size_t i = 0; i < std::min(expected.size(), stats.size()); ++i) {
        if (stats[i].Type != expected[i].Type) {
            Fail(companions.File, UnitLabel(presets, grade) + ": " + Element("Stats", i) + ".Type",
                 std::string(ToString(stats[i].Type)) + " where " + firstId + " lists " +
                     ToString(expected[i].Type) +
                     "; every grade of a type lists the same stats in one order");
        }
    }
    if (stats.size() != expected.size()) {
        Fail(companions.File, UnitLabel(presets, grade) + ": Stats",
             std::to_string(stats.size()) + " stats where " + firstId + " lists " +
                 std::to_string(expected.size()) +
                 "; every grade of a type lists the same stats in one order");
    }
}

void CheckCompanionGrades(const LoadedTable<UnitPresetsData>& companions) {
    const std::vector<UnitPreset>& presets = companions.Records.Presets();
    // Six types with six grades each make 36 required presets, from "Knife1" to "Sniper6".
    for (const CompanionType type : OFFERED_COMPANION_TYPES) {
        const std::string_view name = CompanionTypeName(type);
        // Only a placeholder: grade 1 comes first and either replaces it or throws, so
        // CheckSameStats never receives it.
        size_t first = presets.size();
        for (int grade = 1; grade <= MAX_COMPANION_GRADE; ++grade) {
            const std::string id = CompanionPresetId(type, grade);
            const size_t index = IndexOf(presets, id);
            if (index == presets.size()) {
                Fail(companions.File, "_unitPresets",
                     "no preset " + ConfigNode::Quote(id) + ", which companions of type " +
                         std::string(name) + " at grade " + std::to_string(grade) + " are made from");
            }
            // Only companions are held to this here; the player's and enemies' presets are not
            // tested for a template.
            if (presets[index].Template == nullptr) {
                Fail(companions.File, UnitLabel(presets, index) + ": Template",
                     "a companion needs a template to be shown");
            }
            // Grade 1 sets the list of stats, and grades 2 to 6 are each compared with it, not
            // with the grade before.
            if (grade == 1) {
                first = index;
            } else {
                CheckSameStats(companions, first, index);
            }
        }
    }
}

// Looks from the experience table to the enemies; CheckEveryEnemyHasExperience looks the other
// way. Together they make both tables cover the same ids, though two entries for one enemy pass
// both checks.
void CheckExperienceIds(const LoadedTable<ExperienceData>& experience, const UnitPresetsData& enemies) {
    const std::vector<ExpItem>& items = experience.Records.Items();
    for (size_t i = 0; i < items.size(); ++i) {
        if (!HasPreset(enemies.Presets(), items[i].UnitId)) {
            Fail(experience.File,
                 ConfigNode::RecordLabel(Element("_data", i), "UnitId", items[i].UnitId) + ": UnitId",
                 "no enemy preset " + ConfigNode::Quote(items[i].UnitId));
        }
    }
}

void CheckEveryEnemyHasExperience(const LoadedTable<ExperienceData>& experience,
                                  const LoadedTable<UnitPresetsData>& enemies) {
    const std::vector<UnitPreset>& presets = enemies.Records.Presets();
    for (size_t i = 0; i < presets.size(); ++i) {
        const std::vector<ExpItem>& items = experience.Records.Items();
        const std::string& id = presets[i].Id;
        if (std::none_of(items.begin(), items.end(),
                         [&id](const ExpItem& item) { return item.UnitId == id; })) {
            // Reported against the experience table, where the entry is absent, but the enemies'
            // file is named too because the id comes from there.
            Fail(experience.File, "_data",
                 "no entry for enemy preset " + ConfigNode::Quote(id) + " (" + enemies.File +
                     "), whose orbs would be worth nothing");
        }
    }
}

// An empty name shows no picture.
void CheckPicture(const std::filesystem::path& dir, const std::string& file, const std::string& place,
                  const std::string& name) {
    if (name.empty()) {
        return;
    }
    // Names are written without the extension, which is appended and not substituted: "a.b" looks
    // for "a.b.svg".
    const std::filesystem::path picture = dir / (name + ".svg");
    std::error_code error;
    // With the error code, a path that cannot be examined counts as a missing picture and ends in
    // the same ConfigError, instead of a filesystem exception that names no table. A directory of
    // that name does not count either.
    if (!std::filesystem::is_regular_file(picture, error)) {
        Fail(file, place, "no picture " + ConfigNode::Quote(name) + " (looked for " + picture.string() + ")");
    }
}

void CheckPictures(const ConfigTables& tables) {
    for (const LoadedTable<UnitPresetsData>* units :
         {&tables.PlayerPresets, &tables.EnemyPresets, &tables.CompanionPresets}) {
        const std::vector<UnitPreset>& presets = units->Records.Presets();
        for (size_t i = 0; i < presets.size(); ++i) {
            CheckPicture(tables.PicturesDir, units->File, UnitLabel(presets, i) + ": Icon", presets[i].Icon);
        }
    }
    const std::vector<TalentsData::Item>& talents = tables.Talents.Records.Talents();
    for (size_t i = 0; i < talents.size(); ++i) {
        const std::string label = ConfigNode::RecordLabel(Element("_talents", i), "Title", talents[i].Title);
        CheckPicture(tables.PicturesDir, tables.Talents.File, label + ": Icon", talents[i].Icon);
        CheckPicture(tables.PicturesDir, tables.Talents.File, label + ": Background", talents[i].Background);
    }
    // Grades count from 1 and the list from 0, so grade 1 is reported as "_icons[0]". GetIcon's
    // result is dereferenced untested, which holds only while the loop stays within 1 to Count().
    for (int grade = 1; grade <= tables.GradeIcons.Records.Count(); ++grade) {
        CheckPicture(tables.PicturesDir, tables.GradeIcons.File,
                     Element("_icons", static_cast<size_t>(grade - 1)),
                     *tables.GradeIcons.Records.GetIcon(grade));
    }
}

void CheckGradeIcons(const LoadedTable<GradeIconsData>& icons) {
    // Too many pictures are refused as well as too few, so raising MAX_COMPANION_GRADE calls for a
    // new picture along with the new presets.
    if (icons.Records.Count() != MAX_COMPANION_GRADE) {
        Fail(icons.File, "_icons",
             std::to_string(icons.Records.Count()) + " pictures; expected one per companion grade, " +
                 std::to_string(MAX_COMPANION_GRADE));
    }
}

} // namespace

void CrossCheckConfig(const ConfigTables& tables) {
    if (!HasPreset(tables.PlayerPresets.Records.Presets(), PLAYER_PRESET_ID)) {
        Fail(tables.PlayerPresets.File, "_unitPresets",
             "no preset " + ConfigNode::Quote(PLAYER_PRESET_ID) + ", which the player's unit is made from");
    }
    // The list holds pointers so that the tables are not copied. All three kinds of unit draw
    // their weapons from the one weapon table.
    for (const LoadedTable<UnitPresetsData>* units :
         {&tables.PlayerPresets, &tables.EnemyPresets, &tables.CompanionPresets}) {
        CheckWeaponIds(*units, tables.WeaponPresets.Records);
    }
    CheckEnemyIds(tables.Levels, tables.EnemyPresets.Records);
    CheckAuraIds(tables.AuraPresets);
    CheckCompanionGrades(tables.CompanionPresets);
    CheckExperienceIds(tables.Experience, tables.EnemyPresets.Records);
    CheckEveryEnemyHasExperience(tables.Experience, tables.EnemyPresets);
    // Runs before the pictures are looked up, so a list of the wrong length is reported by its
    // count and not by a file missing for a surplus entry.
    CheckGradeIcons(tables.GradeIcons);
    CheckPictures(tables);
}

} // namespace Data
