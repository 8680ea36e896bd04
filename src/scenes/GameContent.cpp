/*
 * Loads the configuration tables, checks them against each other and then fills in missing level
 * previews. The tables that refer to templates receive the resolver of Templates, so the templates
 * have to exist first. Previews come last because they need both the loaded levels and the arena
 * files. An exception on the way leaves the constructor, so no half-loaded content is ever handed
 * out.
 */
#include "scenes/GameContent.h"

#include <filesystem>
#include <vector>

#include "data/ArenaLoader.h"
#include "data/ConfigCrossCheck.h"
#include "data/ConfigLoader.h"
#include "scenes/LevelPreviews.h"

namespace Scenes {
namespace {

std::filesystem::path ConfigFile(const std::filesystem::path& assetsDir, std::string_view name) {
    return assetsDir / "config" / name;
}

} // namespace

// Members are initialised in the order the class declares them, not in the order written here.
// Templates is declared first and so is ready when the loaders ask for its resolver; moving it
// below the tables would hand them an object not yet constructed.
GameContent::GameContent(const std::filesystem::path& assetsDir)
    : PlayerPresets(Data::ConfigLoader::LoadUnitPresets(
          ConfigFile(assetsDir, Data::ConfigLoader::PLAYER_PRESETS_FILE), Templates.Resolver())),
      EnemyPresets(Data::ConfigLoader::LoadUnitPresets(
          ConfigFile(assetsDir, Data::ConfigLoader::ENEMY_PRESETS_FILE), Templates.Resolver())),
      CompanionPresets(Data::ConfigLoader::LoadUnitPresets(
          ConfigFile(assetsDir, Data::ConfigLoader::COMPANION_PRESETS_FILE), Templates.Resolver())),
      WeaponPresets(Data::ConfigLoader::LoadWeaponPresets(
          ConfigFile(assetsDir, Data::ConfigLoader::WEAPON_PRESETS_FILE), Templates.Resolver())),
      Levels(Data::ConfigLoader::LoadLevels(ConfigFile(assetsDir, Data::ConfigLoader::LEVELS_FILE),
                                            Templates.Resolver())),
      AuraPresets(Data::ConfigLoader::LoadAuraPresets(
          ConfigFile(assetsDir, Data::ConfigLoader::AURA_PRESETS_FILE), Templates.Resolver())),
      Experience(
          Data::ConfigLoader::LoadExperience(ConfigFile(assetsDir, Data::ConfigLoader::EXPERIENCE_FILE))),
      GradeIcons(
          Data::ConfigLoader::LoadGradeIcons(ConfigFile(assetsDir, Data::ConfigLoader::GRADE_ICONS_FILE))),
      MergeVisuals(Data::ConfigLoader::LoadMergeVisuals(
          ConfigFile(assetsDir, Data::ConfigLoader::MERGE_VISUALS_FILE), Templates.Resolver())),
      Talents(Data::ConfigLoader::LoadTalents(ConfigFile(assetsDir, Data::ConfigLoader::TALENTS_FILE))),
      _assetsDir(assetsDir) {
    const auto file = [&assetsDir](std::string_view name) { return ConfigFile(assetsDir, name).string(); };
    // Each table travels with the path of the file it came from. The check sees the levels as
    // configured, before previews are added.
    Data::CrossCheckConfig({
        .PlayerPresets = {PlayerPresets, file(Data::ConfigLoader::PLAYER_PRESETS_FILE)},
        .EnemyPresets = {EnemyPresets, file(Data::ConfigLoader::ENEMY_PRESETS_FILE)},
        .CompanionPresets = {CompanionPresets, file(Data::ConfigLoader::COMPANION_PRESETS_FILE)},
        .WeaponPresets = {WeaponPresets, file(Data::ConfigLoader::WEAPON_PRESETS_FILE)},
        .Levels = {Levels, file(Data::ConfigLoader::LEVELS_FILE)},
        .AuraPresets = {AuraPresets, file(Data::ConfigLoader::AURA_PRESETS_FILE)},
        .Experience = {Experience, file(Data::ConfigLoader::EXPERIENCE_FILE)},
        .GradeIcons = {GradeIcons, file(Data::ConfigLoader::GRADE_ICONS_FILE)},
        .Talents = {Talents, file(Data::ConfigLoader::TALENTS_FILE)},
        .PicturesDir = assetsDir / "ui",
    });
    AddLevelPreviews();
}

// A level whose configuration names no preview gets the picture of its arena; one without an arena
// file has nothing to draw and keeps none (the arena's own loading reports it).
void GameContent::AddLevelPreviews() {
    // Works on a copy and replaces the whole table at the end.
    std::vector<Data::LevelConfig> levels = Levels.Levels();
    for (Data::LevelConfig& level : levels) {
        const std::filesystem::path arena = ArenaFile(level.SceneName);
        if (level.PreviewGO == nullptr && std::filesystem::exists(arena)) {
            // The level keeps only a pointer to the preview built through Templates. Templates is
            // declared before Levels and is therefore destroyed after it.
            level.PreviewGO = &LevelPreviews::Build(Templates, Data::ArenaLoader::Load(arena));
        }
    }
    Levels = Data::LevelsData(std::move(levels));
}

// The extension is joined to the name before the path is built: a scene named "Forest" gives
// arenas/Forest.json under the assets directory.
std::filesystem::path GameContent::ArenaFile(const std::string& sceneName) const {
    return _assetsDir / "arenas" / (sceneName + ".json");
}

} // namespace Scenes
