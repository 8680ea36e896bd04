#pragma once

#include <filesystem>
#include <memory>

#include "data/AuraPresetData.h"
#include "data/ExperienceData.h"
#include "data/GradeIconsData.h"
#include "data/LevelsData.h"
#include "data/MergeVisualSettingsData.h"
#include "data/TalentsData.h"
#include "data/UnitPresetsData.h"
#include "data/WeaponPresetsData.h"
#include "scenes/UnitTemplates.h"

namespace Scenes {

// Everything authored outside the code, loaded once at start: the templates built from shapes and
// the configuration tables read from assets/config. A bad file, or an id that one table names and
// another lacks, stops start-up with Data::ConfigError.
class GameContent {
public:
    explicit GameContent(const std::filesystem::path& assetsDir);

    const std::filesystem::path& AssetsDir() const { return _assetsDir; }
    std::filesystem::path ArenaFile(const std::string& sceneName) const;

    UnitTemplates Templates;
    Data::UnitPresetsData PlayerPresets;
    Data::UnitPresetsData EnemyPresets;
    Data::UnitPresetsData CompanionPresets;
    Data::WeaponPresetsData WeaponPresets;
    Data::LevelsData Levels;
    Data::AuraPresetData AuraPresets;
    Data::ExperienceData Experience;
    Data::GradeIconsData GradeIcons;
    // Templates of Templates.
    Data::MergeVisualSettingsData MergeVisuals;
    Data::TalentsData Talents;

private:
    void AddLevelPreviews();

    std::filesystem::path _assetsDir;
};

} // namespace Scenes
