#include "data/ConfigLoader.h"

#include "data/ConfigDocument.h"

namespace Data {

namespace {

Stat ReadStat(const ConfigNode& node) {
    node.AllowOnlyFields({"Type", "Value"});
    Stat stat;
    stat.Type = node.Field("Type").Enum("StatType", TryParseStatType, ToString, STAT_TYPES_COUNT);
    stat.Value = node.Field("Value").Float();
    return stat;
}

UnitPreset ReadUnitPreset(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Id", "WeaponId", "Template", "Name", "Description", "Icon", "Stats"});
    UnitPreset preset;
    preset.Id = node.Field("Id").String();
    preset.WeaponId = node.Field("WeaponId").String();
    preset.Template = node.Field("Template").Template(resolveTemplate);
    preset.Name = node.Field("Name").String();
    preset.Description = node.Field("Description").String();
    preset.Icon = node.Field("Icon").String();
    for (const ConfigNode& stat : node.Field("Stats").Elements()) {
        preset.Stats.push_back(ReadStat(stat));
    }
    return preset;
}

UnitPresetsData ReadUnitPresets(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_unitPresets"});
    std::vector<UnitPreset> presets;
    for (const ConfigNode& record : root.Field("_unitPresets").Records("Id")) {
        presets.push_back(ReadUnitPreset(record, resolveTemplate));
    }
    return UnitPresetsData(std::move(presets));
}

WeaponPreset ReadWeaponPreset(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Id", "AnimationDelay", "AnimationClipName", "WeaponType", "PickTargetType",
                          "ProjectileTemplate", "StartAttackSound", "HitSound"});
    WeaponPreset preset;
    preset.Id = node.Field("Id").String();
    preset.AnimationDelay = node.Field("AnimationDelay").Float();
    preset.AnimationClipName = node.Field("AnimationClipName").String();
    preset.WeaponType =
        node.Field("WeaponType").Enum("WeaponType", TryParseWeaponType, ToString, WEAPON_TYPES_COUNT);
    preset.PickTargetType = node.Field("PickTargetType")
                                .Enum("WeaponPickTargetType", TryParseWeaponPickTargetType, ToString,
                                      WEAPON_PICK_TARGET_TYPES_COUNT);
    if (const std::optional<ConfigNode> projectile = node.OptionalField("ProjectileTemplate")) {
        preset.ProjectileTemplate = projectile->Template(resolveTemplate);
    }
    preset.StartAttackSound = node.Field("StartAttackSound").String();
    preset.HitSound = node.Field("HitSound").String();
    return preset;
}

WeaponPresetsData ReadWeaponPresets(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_weaponPresets"});
    std::vector<WeaponPreset> presets;
    for (const ConfigNode& record : root.Field("_weaponPresets").Records("Id")) {
        presets.push_back(ReadWeaponPreset(record, resolveTemplate));
    }
    return WeaponPresetsData(std::move(presets));
}

EnemyWave ReadEnemyWave(const ConfigNode& node) {
    node.AllowOnlyFields({"EnemyId", "StartSpawnTime", "SpawnDuration", "SpawnCooldown", "WaveType"});
    EnemyWave wave;
    wave.EnemyId = node.Field("EnemyId").String();
    wave.StartSpawnTime = node.Field("StartSpawnTime").Float();
    wave.SpawnDuration = node.Field("SpawnDuration").Float();
    wave.SpawnCooldown = node.Field("SpawnCooldown").Float();
    wave.WaveType =
        node.Field("WaveType").Enum("WaveAlertType", TryParseWaveAlertType, ToString, WAVE_ALERT_TYPES_COUNT);
    return wave;
}

LevelWave ReadLevelWave(const ConfigNode& node) {
    node.AllowOnlyFields({"Duration", "EnemyWaves"});
    LevelWave wave;
    wave.Duration = node.Field("Duration").Float();
    for (const ConfigNode& enemyWave : node.Field("EnemyWaves").Elements()) {
        wave.EnemyWaves.push_back(ReadEnemyWave(enemyWave));
    }
    return wave;
}

LevelConfig ReadLevel(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Name", "SceneName", "SoftReward", "PreviewGO", "Waves"});
    LevelConfig level;
    level.Name = node.Field("Name").String();
    level.SceneName = node.Field("SceneName").String();
    level.SoftReward = node.Field("SoftReward").UInt64();
    if (const std::optional<ConfigNode> preview = node.OptionalField("PreviewGO")) {
        level.PreviewGO = preview->Template(resolveTemplate);
    }
    const ConfigNode waves = node.Field("Waves");
    for (const ConfigNode& wave : waves.Elements()) {
        level.Waves.push_back(ReadLevelWave(wave));
    }
    // The wave logic always indexes the current wave.
    if (level.Waves.empty()) {
        waves.Fail("expected at least one wave");
    }
    return level;
}

LevelsData ReadLevels(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_levels"});
    std::vector<LevelConfig> levels;
    for (const ConfigNode& record : root.Field("_levels").Records("Name")) {
        levels.push_back(ReadLevel(record, resolveTemplate));
    }
    return LevelsData(std::move(levels));
}

ApplicationConfig ReadApplicationConfig(const ConfigNode& root) {
    root.AllowOnlyFields({"Title", "Organisation", "Application"});
    ApplicationConfig config;
    config.Title = root.Field("Title").String();
    config.Organisation = root.Field("Organisation").String();
    config.Application = root.Field("Application").String();
    if (config.Organisation.empty() || config.Application.empty()) {
        root.Fail("Organisation and Application must name the save folder");
    }
    return config;
}

} // namespace

ApplicationConfig ConfigLoader::LoadApplicationConfig(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadApplicationConfig(document.Root());
}

ApplicationConfig ConfigLoader::ParseApplicationConfig(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadApplicationConfig(document.Root());
}

UnitPresetsData ConfigLoader::LoadUnitPresets(const std::filesystem::path& file,
                                              const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadUnitPresets(document.Root(), resolveTemplate);
}

WeaponPresetsData ConfigLoader::LoadWeaponPresets(const std::filesystem::path& file,
                                                  const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadWeaponPresets(document.Root(), resolveTemplate);
}

LevelsData ConfigLoader::LoadLevels(const std::filesystem::path& file,
                                    const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadLevels(document.Root(), resolveTemplate);
}

UnitPresetsData ConfigLoader::ParseUnitPresets(std::string_view text, std::string source,
                                               const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadUnitPresets(document.Root(), resolveTemplate);
}

WeaponPresetsData ConfigLoader::ParseWeaponPresets(std::string_view text, std::string source,
                                                   const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadWeaponPresets(document.Root(), resolveTemplate);
}

LevelsData ConfigLoader::ParseLevels(std::string_view text, std::string source,
                                     const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadLevels(document.Root(), resolveTemplate);
}

} // namespace Data
