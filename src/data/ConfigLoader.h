#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "data/ApplicationConfig.h"
#include "data/AuraPresetData.h"
#include "data/ExperienceData.h"
#include "data/GradeIconsData.h"
#include "data/LevelsData.h"
#include "data/MergeVisualSettingsData.h"
#include "data/TalentsData.h"
#include "data/TemplateResolver.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"

namespace Data {

// Turns the configuration files into their tables. Anything an author can get wrong (bad JSON, a
// missing or unknown field, a wrong type, an unknown enumerator or template name, a value outside the
// ranges of ConfigRanges.h, a stat listed twice or a required one missing, two records of one table
// with the same Id or level Name) throws ConfigError with one line naming the file, the record and the
// field. Ids that one table names in another are checked by CrossCheckConfig once all are loaded.
class ConfigLoader {
public:
    static constexpr std::string_view PLAYER_PRESETS_FILE = "player_presets.json";
    static constexpr std::string_view ENEMY_PRESETS_FILE = "enemy_presets.json";
    static constexpr std::string_view COMPANION_PRESETS_FILE = "companion_presets.json";
    static constexpr std::string_view WEAPON_PRESETS_FILE = "weapon_presets.json";
    static constexpr std::string_view AURA_PRESETS_FILE = "aura_presets.json";
    static constexpr std::string_view LEVELS_FILE = "levels.json";
    static constexpr std::string_view APPLICATION_FILE = "application.json";
    static constexpr std::string_view EXPERIENCE_FILE = "experience.json";
    static constexpr std::string_view GRADE_ICONS_FILE = "grade_icons.json";
    static constexpr std::string_view MERGE_VISUALS_FILE = "merge_visuals.json";
    static constexpr std::string_view TALENTS_FILE = "talents.json";

    ConfigLoader() = delete;

    static UnitPresetsData LoadUnitPresets(const std::filesystem::path& file,
                                           const TemplateResolver& resolveTemplate);
    static WeaponPresetsData LoadWeaponPresets(const std::filesystem::path& file,
                                               const TemplateResolver& resolveTemplate);
    static AuraPresetData LoadAuraPresets(const std::filesystem::path& file,
                                          const TemplateResolver& resolveTemplate);
    static LevelsData LoadLevels(const std::filesystem::path& file, const TemplateResolver& resolveTemplate);
    static ApplicationConfig LoadApplicationConfig(const std::filesystem::path& file);
    static ExperienceData LoadExperience(const std::filesystem::path& file);
    // The pictures in grade order; how many there must be is CrossCheckConfig's to say.
    static GradeIconsData LoadGradeIcons(const std::filesystem::path& file);
    static MergeVisualSettingsData LoadMergeVisuals(const std::filesystem::path& file,
                                                    const TemplateResolver& resolveTemplate);
    // One talent per stat, weights of 0 to TalentsData::MAX_WEIGHT (not all 0), bonuses that never
    // weaken a stat and never divide by 0.
    static TalentsData LoadTalents(const std::filesystem::path& file);

    // The same from text already in memory; `source` names it in errors.
    static UnitPresetsData ParseUnitPresets(std::string_view text, std::string source,
                                            const TemplateResolver& resolveTemplate);
    static WeaponPresetsData ParseWeaponPresets(std::string_view text, std::string source,
                                                const TemplateResolver& resolveTemplate);
    static AuraPresetData ParseAuraPresets(std::string_view text, std::string source,
                                           const TemplateResolver& resolveTemplate);
    static LevelsData ParseLevels(std::string_view text, std::string source,
                                  const TemplateResolver& resolveTemplate);
    static ApplicationConfig ParseApplicationConfig(std::string_view text, std::string source);
    static ExperienceData ParseExperience(std::string_view text, std::string source);
    static GradeIconsData ParseGradeIcons(std::string_view text, std::string source);
    static MergeVisualSettingsData ParseMergeVisuals(std::string_view text, std::string source,
                                                     const TemplateResolver& resolveTemplate);
    static TalentsData ParseTalents(std::string_view text, std::string source);
};

} // namespace Data
