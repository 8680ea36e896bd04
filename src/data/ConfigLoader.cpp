/*
 * Turns configuration text into typed tables and refuses a bad field at the place where it stands.
 * A public Load or Parse method builds a ConfigDocument, from a file or from a text already in
 * memory, and passes its root node to a reader in the anonymous namespace, which works down
 * through smaller readers for records and their fields. The readers count on ConfigNode::Fail not
 * to return, since the lines after it use the value it would have refused. Rules that stay within
 * one table are kept here; those that need a second table are left to CrossCheckConfig, which has
 * to run after the loads.
 */
#include "data/ConfigLoader.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

#include "data/ConfigDocument.h"
#include "data/ConfigRanges.h"
#include "data/ModifyType.h"
#include "data/TalentRarity.h"

namespace Data {

namespace {

// Counted in bytes, which are also characters here, since ReadSceneName admits only ASCII ones.
constexpr size_t MAX_SCENE_NAME = 64;

// The names given so far to the records of one table, which must differ.
class UniqueNames {
public:
    // `table` is the name of the list's field; an error puts it before the index of the earlier
    // record, as in _levels[0].
    explicit UniqueNames(std::string table) : _table(std::move(table)) {}

    // emplace leaves an existing entry alone and returns it, so `first` leads to the record that
    // took the name first. For the names "A", "B", "A" the third call finds index 0, and the error
    // stands at the third record while pointing to [0]. Names are compared byte by byte, so "a"
    // and "A" are different.
    void Add(const ConfigNode& field, const std::string& name, size_t index) {
        const auto [first, added] = _indices.emplace(name, index);
        if (!added) {
            field.Fail(ConfigNode::Quote(name) + " is already used by " + _table + "[" +
                       std::to_string(first->second) + "]");
        }
    }

private:
    std::string _table;
    std::unordered_map<std::string, size_t> _indices;
};

// Type has to be read before Value, because the range the number must lie in is looked up by the
// stat.
Stat ReadStat(const ConfigNode& node) {
    node.AllowOnlyFields({"Type", "Value"});
    Stat stat;
    stat.Type = node.Field("Type").Enum("StatType", TryParseStatType, ToString, STAT_TYPES_COUNT);
    stat.Value = node.Field("Value").FloatIn(InfoOf(stat.Type).Range, ToString(stat.Type));
    return stat;
}

// Each stat at most once, since a later entry would silently win; every required stat present.
std::vector<Stat> ReadStats(const ConfigNode& node) {
    // The largest size_t, which no list index reaches. 0 could not mark a free slot, as it is the
    // index of the first entry.
    constexpr size_t UNSET = static_cast<size_t>(-1);
    std::array<size_t, STAT_TYPES_COUNT> indexOfType{};
    // The braces above set every slot to 0, which would read as "set by entry 0", so the marker
    // has to be filled in before the loop.
    indexOfType.fill(UNSET);
    std::vector<Stat> stats;
    const std::vector<ConfigNode> elements = node.Elements();
    for (size_t i = 0; i < elements.size(); ++i) {
        const Stat stat = ReadStat(elements[i]);
        // A reference into the array, so that storing `i` below marks the stat as taken. If
        // entries 0 and 2 have the same type, the pass with i = 2 finds 0 here and the error names
        // Stats[0].
        size_t& index = indexOfType[static_cast<size_t>(stat.Type)];
        if (index != UNSET) {
            elements[i].Field("Type").Fail(std::string(ToString(stat.Type)) + " is already set by Stats[" +
                                           std::to_string(index) + "]");
        }
        index = i;
        stats.push_back(stat);
    }
    // Runs only after the whole list is read, so the order of the entries in the file doesn't
    // matter here. It counts on the StatType values running from 0 to STAT_TYPES_COUNT - 1 without
    // gaps, as the array's indexing does. If several required stats are missing, the one with the
    // lowest enum value is reported.
    for (int32_t type = 0; type < STAT_TYPES_COUNT; ++type) {
        const StatInfo& rule = InfoOf(static_cast<StatType>(type));
        if (rule.Required && indexOfType[static_cast<size_t>(type)] == UNSET) {
            node.Fail("missing required stat " + std::string(ToString(rule.Type)));
        }
    }
    // The stats keep the order of the file. CrossCheckConfig depends on that when it compares the
    // grades of a companion type position by position, so don't sort them here.
    return stats;
}

// Reads one unit for the player's, the enemies' and the companions' tables alike, as they share
// one record shape. A field added for one of them is therefore accepted or demanded in the others
// too.
UnitPreset ReadUnitPreset(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Id", "WeaponId", "Template", "Name", "Description", "Icon", "Stats"});
    UnitPreset preset;
    preset.Id = node.Field("Id").String();
    // Taken as plain text: whether a weapon preset of this name exists can't be told from this
    // table, and CrossCheckConfig tests it later.
    preset.WeaponId = node.Field("WeaponId").String();
    preset.Template = node.Field("Template").Template(resolveTemplate);
    preset.Name = node.Field("Name").String();
    preset.Description = node.Field("Description").String();
    preset.Icon = node.Field("Icon").String();
    preset.Stats = ReadStats(node.Field("Stats"));
    return preset;
}

// The list readers below follow the same pattern: refuse unknown root fields, read each record in
// file order, then claim its name.
UnitPresetsData ReadUnitPresets(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_unitPresets"});
    std::vector<UnitPreset> presets;
    UniqueNames ids("_unitPresets");
    const std::vector<ConfigNode> records = root.Field("_unitPresets").Records("Id");
    for (size_t i = 0; i < records.size(); ++i) {
        presets.push_back(ReadUnitPreset(records[i], resolveTemplate));
        // Claimed after the record has been read, so a bad field inside a record is reported
        // before a repeated id. The field is fetched again to place the error at the later of the
        // two records.
        ids.Add(records[i].Field("Id"), presets.back().Id, i);
    }
    return UnitPresetsData(std::move(presets));
}

// Checks a weapon's own fields; which units carry it is not looked at here.
WeaponPreset ReadWeaponPreset(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Id", "AnimationDelay", "AnimationClipName", "WeaponType", "PickTargetType",
                          "ProjectileTemplate", "StartAttackSound", "HitSound"});
    WeaponPreset preset;
    preset.Id = node.Field("Id").String();
    preset.AnimationDelay = node.Field("AnimationDelay").FloatIn(TIME_RANGE);
    preset.AnimationClipName = node.Field("AnimationClipName").String();
    // Kept in a variable because None is a valid name to the enum parser and is turned down only
    // afterwards, with an error that must point to this same field.
    const ConfigNode weaponType = node.Field("WeaponType");
    preset.WeaponType = weaponType.Enum("WeaponType", TryParseWeaponType, ToString, WEAPON_TYPES_COUNT);
    if (preset.WeaponType == WeaponType::None) {
        weaponType.Fail("a weapon of type None fails when it attacks; expected another WeaponType");
    }
    preset.PickTargetType = node.Field("PickTargetType")
                                .Enum("WeaponPickTargetType", TryParseWeaponPickTargetType, ToString,
                                      WEAPON_PICK_TARGET_TYPES_COUNT);
    // The one optional field of a weapon. Without it ProjectileTemplate keeps the value a new
    // WeaponPreset gives it.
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
    UniqueNames ids("_weaponPresets");
    const std::vector<ConfigNode> records = root.Field("_weaponPresets").Records("Id");
    for (size_t i = 0; i < records.size(); ++i) {
        presets.push_back(ReadWeaponPreset(records[i], resolveTemplate));
        ids.Add(records[i].Field("Id"), presets.back().Id, i);
    }
    return WeaponPresetsData(std::move(presets));
}

AuraPreset ReadAuraPreset(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Id", "Template", "BaseRadius"});
    AuraPreset preset;
    preset.Id = node.Field("Id").String();
    preset.Template = node.Field("Template").Template(resolveTemplate);
    preset.BaseRadius = node.Field("BaseRadius").FloatIn(AURA_BASE_RADIUS_RANGE);
    return preset;
}

// Any set of distinct ids passes here. That the two presets aura weapons request are among them is
// tested by CrossCheckConfig.
AuraPresetData ReadAuraPresets(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_auraPresets"});
    std::vector<AuraPreset> presets;
    UniqueNames ids("_auraPresets");
    const std::vector<ConfigNode> records = root.Field("_auraPresets").Records("Id");
    for (size_t i = 0; i < records.size(); ++i) {
        presets.push_back(ReadAuraPreset(records[i], resolveTemplate));
        ids.Add(records[i].Field("Id"), presets.back().Id, i);
    }
    return AuraPresetData(std::move(presets));
}

// Reads one stream of enemies within a wave. EnemyId stays unchecked text until CrossCheckConfig
// looks it up among the enemy presets.
EnemyWave ReadEnemyWave(const ConfigNode& node) {
    node.AllowOnlyFields({"EnemyId", "StartSpawnTime", "SpawnDuration", "SpawnCooldown", "WaveType"});
    EnemyWave wave;
    wave.EnemyId = node.Field("EnemyId").String();
    wave.StartSpawnTime = node.Field("StartSpawnTime").FloatIn(TIME_RANGE);
    wave.SpawnDuration = node.Field("SpawnDuration").FloatIn(TIME_RANGE);
    // The cooldown has a range of its own, apart from TIME_RANGE, which the start and the duration
    // share.
    wave.SpawnCooldown = node.Field("SpawnCooldown").FloatIn(COOLDOWN_RANGE);
    wave.WaveType =
        node.Field("WaveType").Enum("WaveAlertType", TryParseWaveAlertType, ToString, WAVE_ALERT_TYPES_COUNT);
    return wave;
}

// No entry is demanded in EnemyWaves, so a wave may consist of its Duration alone, whereas
// ReadLevel insists on at least one wave.
LevelWave ReadLevelWave(const ConfigNode& node) {
    node.AllowOnlyFields({"Duration", "EnemyWaves"});
    LevelWave wave;
    wave.Duration = node.Field("Duration").FloatIn(TIME_RANGE);
    for (const ConfigNode& enemyWave : node.Field("EnemyWaves").Elements()) {
        wave.EnemyWaves.push_back(ReadEnemyWave(enemyWave));
    }
    return wave;
}

// A scene's name is also its arena file's name.
std::string ReadSceneName(const ConfigNode& node) {
    std::string name = node.String();
    // The ranges are spelled out instead of calling isalnum, whose answer depends on the locale
    // and which must not be given a negative char. "Arena-1" passes; "../x" fails at its first
    // dot, so a name can carry neither a path nor an extension. Bytes of a non-ASCII letter lie
    // outside the ranges and fail as well.
    const bool plain = std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
               c == '-';
    });
    // all_of is true for an empty text, hence the separate test for it. A name of 64 characters
    // passes and one of 65 fails.
    if (name.empty() || name.size() > MAX_SCENE_NAME || !plain) {
        node.Fail("expected a scene name of 1 to " + std::to_string(MAX_SCENE_NAME) +
                  " letters, digits, '_' and '-', got " + ConfigNode::Quote(name));
    }
    return name;
}

LevelConfig ReadLevel(const ConfigNode& node, const TemplateResolver& resolveTemplate) {
    node.AllowOnlyFields({"Name", "SceneName", "SoftReward", "PreviewGO", "Waves"});
    LevelConfig level;
    level.Name = node.Field("Name").String();
    level.SceneName = ReadSceneName(node.Field("SceneName"));
    // A whole number with no upper limit set here, unlike the float fields, which go through a
    // range.
    level.SoftReward = node.Field("SoftReward").UInt64();
    // A level may go without a preview; PreviewGO then keeps its initial value.
    if (const std::optional<ConfigNode> preview = node.OptionalField("PreviewGO")) {
        level.PreviewGO = preview->Template(resolveTemplate);
    }
    // Held in a variable so that the error for an empty list can stand at Waves rather than at the
    // level as a whole.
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

// Only Name has to differ between levels. Two levels may share a SceneName and so be played in the
// same arena.
LevelsData ReadLevels(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"_levels"});
    std::vector<LevelConfig> levels;
    UniqueNames names("_levels");
    const std::vector<ConfigNode> records = root.Field("_levels").Records("Name");
    for (size_t i = 0; i < records.size(); ++i) {
        levels.push_back(ReadLevel(records[i], resolveTemplate));
        names.Add(records[i].Field("Name"), levels.back().Name, i);
    }
    return LevelsData(std::move(levels));
}

// An orb's worth; more than any level needs, and far below what would make the level-up loop run long.
constexpr FloatRange EXPERIENCE_FOR_KILL_RANGE{0.0f, 1.0e6f};

// Unlike the other tables, the records are read right in the loop. Whether each UnitId names an
// enemy preset, and whether each enemy preset has an entry, is left to CrossCheckConfig.
ExperienceData ReadExperience(const ConfigNode& root) {
    root.AllowOnlyFields({"_data"});
    std::vector<ExpItem> items;
    // Lookups take the first entry of an id, so a second one would be ignored without a word.
    UniqueNames ids("_data");
    const std::vector<ConfigNode> records = root.Field("_data").Records("UnitId");
    for (size_t i = 0; i < records.size(); ++i) {
        records[i].AllowOnlyFields({"UnitId", "ExperienceForKill"});
        ExpItem item;
        item.UnitId = records[i].Field("UnitId").String();
        item.ExperienceForKill = records[i].Field("ExperienceForKill").FloatIn(EXPERIENCE_FOR_KILL_RANGE);
        // Must come before the move below, which leaves item.UnitId with an unspecified value.
        ids.Add(records[i].Field("UnitId"), item.UnitId, i);
        items.push_back(std::move(item));
    }
    return ExperienceData(std::move(items));
}

// Order carries meaning here, and the same picture may serve several grades, so repeats are not
// refused. The number of icons and the existence of their files are tested by CrossCheckConfig.
GradeIconsData ReadGradeIcons(const ConfigNode& root) {
    root.AllowOnlyFields({"_icons"});
    std::vector<std::string> icons;
    for (const ConfigNode& element : root.Field("_icons").Elements()) {
        icons.push_back(element.String());
        if (icons.back().empty()) {
            element.Fail("expected the name of a picture, got an empty text");
        }
    }
    return GradeIconsData(std::move(icons));
}

// The settings are single fields of the root rather than a list of records, so there are no names
// to compare. None of the five is read as optional, unlike a weapon's projectile or a level's
// preview.
MergeVisualSettingsData ReadMergeVisuals(const ConfigNode& root, const TemplateResolver& resolveTemplate) {
    root.AllowOnlyFields({"Grade1MergePortalTemplate", "Grade2MergePortalTemplate", "Grade1AppearFXTemplate",
                          "Grade2AppearFXTemplate", "Grade3AppearFXTemplate"});
    MergeVisualSettingsData settings;
    settings.Grade1MergePortalTemplate = root.Field("Grade1MergePortalTemplate").Template(resolveTemplate);
    settings.Grade2MergePortalTemplate = root.Field("Grade2MergePortalTemplate").Template(resolveTemplate);
    settings.Grade1AppearFXTemplate = root.Field("Grade1AppearFXTemplate").Template(resolveTemplate);
    settings.Grade2AppearFXTemplate = root.Field("Grade2AppearFXTemplate").Template(resolveTemplate);
    settings.Grade3AppearFXTemplate = root.Field("Grade3AppearFXTemplate").Template(resolveTemplate);
    return settings;
}

// An empty text is still a valid JSON string, so it needs a test of its own. `name` is the field
// within SavePasswords, and the error stands at that field.
std::string ReadPassword(const ConfigNode& passwords, std::string_view name) {
    const ConfigNode field = passwords.Field(name);
    std::string password = field.String();
    if (password.empty()) {
        field.Fail("expected the password of a save file, got an empty text");
    }
    return password;
}

// A talent's bonus: far above any balance, a typo guard like the stats' own limits.
constexpr float MAX_TALENT_BONUS = 1.0e6f;
// A factor on a stat; it must stay above 0 at every level, since a Divide by 0 breaks the stat.
constexpr FloatRange TALENT_FACTOR_RANGE{0.0f, 100.0f, true};
// 0 is permitted here, unlike for a factor: a bonus may start at nothing, and a ValuePerLevel of 0
// keeps a talent the same at every level. Negative numbers are refused.
constexpr FloatRange TALENT_BONUS_RANGE{0.0f, MAX_TALENT_BONUS};

// ModifyType has to be read before BaseValue, since it decides which range applies.
TalentsData::Item ReadTalent(const ConfigNode& node) {
    node.AllowOnlyFields({"Title", "Stat", "Rarity", "BaseValue", "ValuePerLevel", "Probability", "IsPercent",
                          "ModifyType", "Icon", "Background"});
    TalentsData::Item item;
    item.Title = node.Field("Title").String();
    if (item.Title.empty()) {
        node.Field("Title").Fail("expected the talent's name, got an empty text");
    }
    item.Stat = node.Field("Stat").Enum("StatType", TryParseStatType, ToString, STAT_TYPES_COUNT);
    item.Rarity =
        node.Field("Rarity").Enum("TalentRarity", TryParseTalentRarity, ToString, TALENT_RARITIES_COUNT);
    item.ModifyType =
        node.Field("ModifyType").Enum("ModifyType", TryParseModifyType, ToString, MODIFY_TYPES_COUNT);
    // Values only ever grow with the level, so a bonus never turns against the stat at a high level.
    const bool factor = item.ModifyType == ModifyType::Multiply || item.ModifyType == ModifyType::Divide;
    // A BaseValue of 150 fails for Multiply or Divide, whose range ends at 100, yet passes for
    // another ModifyType, whose range reaches 1,000,000. The second argument words the error to
    // match.
    item.BaseValue =
        node.Field("BaseValue")
            .FloatIn(factor ? TALENT_FACTOR_RANGE : TALENT_BONUS_RANGE, factor ? "a factor" : "a bonus");
    // Uses the bonus range even for a factor, because this is a step added to the base and may be
    // 0. As it can't be negative, a factor that starts above 0 stays above 0.
    item.ValuePerLevel = node.Field("ValuePerLevel").FloatIn(TALENT_BONUS_RANGE, "a bonus per level");
    const ConfigNode probability = node.Field("Probability");
    // Compared as 64 bits before it is narrowed. Cast first, 4294967296 would turn into 0 and pass
    // as a valid weight.
    const uint64_t weight = probability.UInt64();
    if (weight > static_cast<uint64_t>(TalentsData::MAX_WEIGHT)) {
        probability.Fail("expected a weight from 0 to " + std::to_string(TalentsData::MAX_WEIGHT) + ", got " +
                         std::to_string(weight));
    }
    item.Probability = static_cast<int32_t>(weight);
    item.IsPercent = node.Field("IsPercent").Bool();
    // Shared by the two picture fields so that both refuse an empty name with the same words.
    // Whether the file exists is not tested here but by CrossCheckConfig, which knows the pictures
    // folder.
    const auto picture = [&node](std::string_view field) {
        std::string name = node.Field(field).String();
        if (name.empty()) {
            node.Field(field).Fail("expected the name of a picture, got an empty text");
        }
        return name;
    };
    item.Icon = picture("Icon");
    item.Background = picture("Background");
    return item;
}

// The roll draws decoys from every stat, and a stat's second talent would never be drawn.
TalentsData ReadTalents(const ConfigNode& root) {
    root.AllowOnlyFields({"_talents"});
    constexpr size_t UNSET = static_cast<size_t>(-1);
    // Holds, for each stat, the index of the record whose talent has it, in the same way as
    // ReadStats does for its entries.
    std::array<size_t, STAT_TYPES_COUNT> indexOfStat{};
    indexOfStat.fill(UNSET);
    std::vector<TalentsData::Item> talents;
    // Can't overflow as long as STAT_TYPES_COUNT times MAX_WEIGHT fits into an int32_t, since the
    // loop below refuses a second talent for a stat before adding its weight. Keep that in mind
    // when raising either number.
    int32_t sum = 0;
    const ConfigNode list = root.Field("_talents");
    const std::vector<ConfigNode> records = list.Records("Title");
    for (size_t i = 0; i < records.size(); ++i) {
        talents.push_back(ReadTalent(records[i]));
        size_t& index = indexOfStat[static_cast<size_t>(talents.back().Stat)];
        if (index != UNSET) {
            records[i].Field("Stat").Fail(std::string(ToString(talents.back().Stat)) +
                                          " already has the talent _talents[" + std::to_string(index) + "]");
        }
        // Set only after the test above, so a slot keeps pointing to the first talent of its stat.
        index = i;
        sum += talents.back().Probability;
    }
    // Together with the test for repeats this leaves exactly one talent per stat. Adding a value
    // to StatType therefore makes every talents file fail here until it has a talent for the new
    // stat.
    for (int32_t stat = 0; stat < STAT_TYPES_COUNT; ++stat) {
        if (indexOfStat[static_cast<size_t>(stat)] == UNSET) {
            list.Fail("missing a talent for " + std::string(ToString(static_cast<StatType>(stat))));
        }
    }
    // Weights can't be negative, so a sum of 0 means that each one is 0. Single zeros are fine:
    // with 0, 0 and 5 the sum is 5 and the table loads.
    if (sum == 0) {
        list.Fail("every weight is 0; a purchase could draw no talent");
    }
    return TalentsData(std::move(talents));
}

ApplicationConfig ReadApplicationConfig(const ConfigNode& root) {
    root.AllowOnlyFields({"Title", "Organisation", "Application", "SavePasswords"});
    ApplicationConfig config;
    config.Title = root.Field("Title").String();
    config.Organisation = root.Field("Organisation").String();
    config.Application = root.Field("Application").String();
    // Reported at the root because either of the two fields may be the empty one. Title isn't
    // tested and may be empty.
    if (config.Organisation.empty() || config.Application.empty()) {
        root.Fail("Organisation and Application must name the save folder");
    }
    // A nested object with a field list of its own. The three passwords are not compared with each
    // other, so equal ones are accepted.
    const ConfigNode passwords = root.Field("SavePasswords");
    passwords.AllowOnlyFields({"Project", "Meta", "Core"});
    config.SavePasswords.Project = ReadPassword(passwords, "Project");
    config.SavePasswords.Meta = ReadPassword(passwords, "Meta");
    config.SavePasswords.Core = ReadPassword(passwords, "Core");
    return config;
}

} // namespace

// The document is kept in a variable because the root node is made from its parsed tree, so it has
// to live until the reader returns. It can't be copied either; Load's result is built directly in
// this variable.
ApplicationConfig ConfigLoader::LoadApplicationConfig(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadApplicationConfig(document.Root());
}

// `source` takes the place of the file name in error messages. The text has to meet the same size
// and depth limits as a file, since both ways end in the same constructor.
ApplicationConfig ConfigLoader::ParseApplicationConfig(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadApplicationConfig(document.Root());
}

// Serves the player's, the enemies' and the companions' files; the caller tells them apart by the
// path it passes, and errors repeat that path.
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

AuraPresetData ConfigLoader::LoadAuraPresets(const std::filesystem::path& file,
                                             const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadAuraPresets(document.Root(), resolveTemplate);
}

// A result from here still holds unchecked enemy ids, so it shouldn't be played before
// CrossCheckConfig has passed.
LevelsData ConfigLoader::LoadLevels(const std::filesystem::path& file,
                                    const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadLevels(document.Root(), resolveTemplate);
}

// Runs the same reader as LoadUnitPresets, so a text is accepted or refused just as a file with
// that content would be.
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

AuraPresetData ConfigLoader::ParseAuraPresets(std::string_view text, std::string source,
                                              const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadAuraPresets(document.Root(), resolveTemplate);
}

LevelsData ConfigLoader::ParseLevels(std::string_view text, std::string source,
                                     const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadLevels(document.Root(), resolveTemplate);
}

// Takes no resolver, as these records hold only ids and numbers and name no template.
ExperienceData ConfigLoader::LoadExperience(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadExperience(document.Root());
}

ExperienceData ConfigLoader::ParseExperience(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadExperience(document.Root());
}

GradeIconsData ConfigLoader::LoadGradeIcons(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadGradeIcons(document.Root());
}

GradeIconsData ConfigLoader::ParseGradeIcons(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadGradeIcons(document.Root());
}

// The resolver is used during this call only, to fill the five template fields; the method itself
// keeps no reference to it.
MergeVisualSettingsData ConfigLoader::LoadMergeVisuals(const std::filesystem::path& file,
                                                       const TemplateResolver& resolveTemplate) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadMergeVisuals(document.Root(), resolveTemplate);
}

MergeVisualSettingsData ConfigLoader::ParseMergeVisuals(std::string_view text, std::string source,
                                                        const TemplateResolver& resolveTemplate) {
    const ConfigDocument document(text, std::move(source));
    return ReadMergeVisuals(document.Root(), resolveTemplate);
}

TalentsData ConfigLoader::LoadTalents(const std::filesystem::path& file) {
    const ConfigDocument document = ConfigDocument::Load(file);
    return ReadTalents(document.Root());
}

// The rules for the whole table apply to a text too: even a short sample must hold one talent for
// every stat and at least one weight above 0.
TalentsData ConfigLoader::ParseTalents(std::string_view text, std::string source) {
    const ConfigDocument document(text, std::move(source));
    return ReadTalents(document.Root());
}

} // namespace Data
