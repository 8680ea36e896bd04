/*
 * Checks that configuration JSON turns into the right data, and that bad JSON is refused with an
 * error saying where the fault is. Many cases take a valid text constant, change it with Replace,
 * run it through ErrorOf and compare the message, so the wording, spacing and element order of
 * those constants are shared by the tests. ConfigLoaderTest resolves template names to two prefabs
 * of its own. ShippedConfig instead reads the files in the assets folder and follows ids from one
 * to another. The last group covers the application config, with its save folder names and save
 * passwords.
 */
#include <cstdlib>
#include <filesystem>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "data/ConfigDocument.h"
#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectContainer.h"
#include "scenes/UnitTemplates.h"

namespace {

using Data::ConfigLoader;

// The expected messages index the stats in this order, so Stats[1] is Knife3's MaxHealth and
// Stats[2] its Cooldown. Replace finds its spot by exact text, such as "Value": 60.5, so a changed
// value, space or member order here must be matched in the patterns of the tests.
const std::string UNIT_PRESET =
    R"({"Id": "Knife3", "WeaponId": "Gun", "Template": "Unit", "Name": "Knife", "Description": "Throws",)"
    R"( "Icon": "knife", "Stats": [{"Type": "Damage", "Value": 8}, {"Type": "MaxHealth", "Value": 60.5},)"
    R"( {"Type": "Cooldown", "Value": 1.5}]})";
// Knife1 lists only the stats every unit must have.
const std::string UNIT_PRESETS =
    R"({"_unitPresets": [{"Id": "Knife1", "WeaponId": "Gun", "Template": "Unit", "Name": "", "Description": "",)"
    R"( "Icon": "", "Stats": [{"Type": "Cooldown", "Value": 2}, {"Type": "MaxHealth", "Value": 1}]}, )" +
    UNIT_PRESET + "]}";

// The record is kept apart from its array so that the duplicate Id case can put it in twice.
const std::string WEAPON_PRESET =
    R"({"Id": "Gun", "AnimationDelay": 0.25, "AnimationClipName": "shoot",)"
    R"( "WeaponType": "Boomerang", "PickTargetType": "Random", "ProjectileTemplate": "Bullet",)"
    R"( "StartAttackSound": "BulletShot", "HitSound": "Hit"})";
// Globals in one source file are initialised in order of definition, so each single record must be
// defined above the text that wraps it. Otherwise the wrapper would be built from a string that
// does not exist yet.
const std::string WEAPON_PRESETS = R"({"_weaponPresets": [)" + WEAPON_PRESET + "]}";

// SoftReward is 2^64 - 1, the largest 64-bit unsigned value. A loader that passed it through a
// double, which has 53 bits of precision, would round it to 2^64, so this number shows whether the
// integer is read as an integer.
const std::string LEVEL =
    R"({"Name": "Forest", "SceneName": "Level1", "SoftReward": 18446744073709551615,)"
    R"( "PreviewGO": null, "Waves": [{"Duration": 25, "EnemyWaves": [{"EnemyId": "Grunt", "StartSpawnTime": 1,)"
    R"( "SpawnDuration": 2.5, "SpawnCooldown": 0.5, "WaveType": "EliteEnemy"}]}]})";
const std::string LEVELS = R"({"_levels": [)" + LEVEL + "]}";

// Two records are needed by the duplicate case, which renames Brute to Grunt. Brute's 0 is also
// the lowest reward the loader accepts.
const std::string EXPERIENCE =
    R"({"_data": [{"UnitId": "Grunt", "ExperienceForKill": 1.5}, {"UnitId": "Brute", "ExperienceForKill": 0}]})";
// The position in the list decides the grade: the first entry belongs to grade 1, not grade 0.
const std::string GRADE_ICONS = R"({"_icons": ["grades/grade1", "grades/grade2", "grades/grade3"]})";
// The two portal fields name different templates, and so do the Grade1 and Grade2 AppearFX fields,
// so a mix-up within either pair shows when the resolved pointers are compared.
const std::string MERGE_VISUALS =
    R"({"Grade1MergePortalTemplate": "Unit", "Grade2MergePortalTemplate": "Bullet",)"
    R"( "Grade1AppearFXTemplate": "Bullet", "Grade2AppearFXTemplate": "Unit", "Grade3AppearFXTemplate": "Unit"})";

// Picks the parser that ErrorOf calls. A new value needs its own case in that switch, which has no
// default: without one nothing would be parsed and ErrorOf would return "no error".
enum class Loader { UnitPresets, WeaponPresets, Levels, Experience, GradeIcons, MergeVisuals };

// Templates named "Unit" and "Bullet".
class ConfigLoaderTest : public ::testing::Test {
protected:
    // The returned function captures this and hands out pointers into the fixture's prefabs, so
    // neither it nor the data parsed with it may be used after the fixture is gone. Names are
    // compared exactly, including case.
    Data::TemplateResolver Resolver() const {
        return [this](std::string_view name) -> const engine::GameObject* {
            if (name == "Unit") {
                return &_unit.Root();
            }
            // A null result stands for an unknown name. The loader turns it into an error such as:
            // unknown template "Ghost".
            return name == "Bullet" ? &_bullet.Root() : nullptr;
        };
    }

    // Runs one parser, drops its result and gives back only the error text, which lets a table of
    // cases compare plain strings. The file names passed below are labels, not files that are
    // opened, and the expected messages begin with them. Just ConfigError is caught, so an
    // exception of an unrelated type escapes and fails the test.
    std::string ErrorOf(Loader loader, const std::string& text) const {
        try {
            switch (loader) {
            case Loader::UnitPresets:
                ConfigLoader::ParseUnitPresets(text, "units.json", Resolver());
                break;
            case Loader::WeaponPresets:
                ConfigLoader::ParseWeaponPresets(text, "weapons.json", Resolver());
                break;
            case Loader::Levels:
                ConfigLoader::ParseLevels(text, "levels.json", Resolver());
                break;
            // Experience and grade icons take no resolver, because their records hold ids, numbers
            // and picture names but no templates.
            case Loader::Experience:
                ConfigLoader::ParseExperience(text, "experience.json");
                break;
            case Loader::GradeIcons:
                ConfigLoader::ParseGradeIcons(text, "grade_icons.json");
                break;
            case Loader::MergeVisuals:
                ConfigLoader::ParseMergeVisuals(text, "merge_visuals.json", Resolver());
                break;
            }
        } catch (const Data::ConfigError& error) {
            return error.what();
        }
        // TheEdgesOfTheRangesLoad compares against this exact text. In the tables of bad input it
        // matches no expected message, so a config that is wrongly accepted fails there too.
        return "no error";
    }

    // Two separate prefabs, so comparing addresses tells which of the names a field was resolved
    // to.
    engine::Prefab _unit{"Unit"};
    engine::Prefab _bullet{"Bullet"};
};

// Changes only the first match. In UNIT_PRESETS Knife1 comes before Knife3, so a pattern meant for
// Knife3 must contain something Knife1 lacks, such as "Name": "Knife".
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        // Without this failure a pattern that no longer matches would leave the text valid, and
        // the case would go on to test unchanged input. ADD_FAILURE is used because the ASSERT
        // macros need a function that returns void.
        ADD_FAILURE() << "'" << from << "' is not in the text";
        return text;
    }
    return text.replace(at, from.size(), to);
}

TEST_F(ConfigLoaderTest, UnitPresetsReadEveryField) {
    const Data::UnitPresetsData presets =
        ConfigLoader::ParseUnitPresets(UNIT_PRESETS, "units.json", Resolver());

    const Data::UnitPreset* preset = presets.GetPreset("Knife3");
    // ASSERT stops the test here, since the lines below dereference the pointer. The same holds
    // for the size check on Stats before it is indexed.
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->WeaponId, "Gun");
    EXPECT_EQ(preset->Template, &_unit.Root());
    EXPECT_EQ(preset->Name, "Knife");
    EXPECT_EQ(preset->Description, "Throws");
    EXPECT_EQ(preset->Icon, "knife");
    ASSERT_EQ(preset->Stats.size(), 3u);
    EXPECT_EQ(preset->Stats[0].Type, Data::StatType::Damage);
    // Exact comparison works for these floats: 8, 60.5 and 1.5 are sums of powers of two, so they
    // are stored without rounding.
    EXPECT_EQ(preset->Stats[0].Value, 8.0f);
    EXPECT_EQ(preset->Stats[1].Type, Data::StatType::MaxHealth);
    EXPECT_EQ(preset->Stats[1].Value, 60.5f);
    EXPECT_EQ(preset->Stats[2].Type, Data::StatType::Cooldown);
    EXPECT_EQ(preset->Stats[2].Value, 1.5f);
    ASSERT_NE(presets.GetPreset("Knife1"), nullptr);
    // Knife1 has just Cooldown and MaxHealth, so two stats are enough for a unit to load.
    EXPECT_EQ(presets.GetPreset("Knife1")->Stats.size(), 2u);
}

TEST_F(ConfigLoaderTest, WeaponPresetsReadEveryFieldAndTheTemplateIsOptional) {
    const Data::WeaponPresetsData presets =
        ConfigLoader::ParseWeaponPresets(WEAPON_PRESETS, "weapons.json", Resolver());

    const Data::WeaponPreset* preset = presets.GetPreset("Gun");
    ASSERT_NE(preset, nullptr);
    EXPECT_EQ(preset->AnimationDelay, 0.25f);
    EXPECT_EQ(preset->AnimationClipName, "shoot");
    EXPECT_EQ(preset->WeaponType, Data::WeaponType::Boomerang);
    EXPECT_EQ(preset->PickTargetType, Data::WeaponPickTargetType::Random);
    EXPECT_EQ(preset->ProjectileTemplate, &_bullet.Root());
    EXPECT_EQ(preset->StartAttackSound, "BulletShot");
    EXPECT_EQ(preset->HitSound, "Hit");

    // The empty replacement removes the member altogether and the other sets it to null; both must
    // give a null template. The pattern includes the trailing comma and space, so the JSON stays
    // well formed after the removal.
    for (const std::string& replacement : {std::string(), std::string(R"("ProjectileTemplate": null, )")}) {
        const auto noTemplate = ConfigLoader::ParseWeaponPresets(
            Replace(WEAPON_PRESETS, R"("ProjectileTemplate": "Bullet", )", replacement), "weapons.json",
            Resolver());
        EXPECT_EQ(noTemplate.GetPreset("Gun")->ProjectileTemplate, nullptr) << replacement;
    }
}

TEST_F(ConfigLoaderTest, LevelsReadEveryField) {
    const Data::LevelsData levels = ConfigLoader::ParseLevels(LEVELS, "levels.json", Resolver());

    ASSERT_EQ(levels.Levels().size(), 1u);
    const Data::LevelConfig& level = levels.Levels()[0];
    EXPECT_EQ(level.Name, "Forest");
    EXPECT_EQ(level.SceneName, "Level1");
    // One less than 2^64. Any rounding on the way through the loader would make this differ.
    EXPECT_EQ(level.SoftReward, 18446744073709551615u);
    // A null PreviewGO is accepted and stays null, unlike a unit's Template, for which null is an
    // error.
    EXPECT_EQ(level.PreviewGO, nullptr);
    ASSERT_EQ(level.Waves.size(), 1u);
    EXPECT_EQ(level.Waves[0].Duration, 25.0f);
    ASSERT_EQ(level.Waves[0].EnemyWaves.size(), 1u);
    const Data::EnemyWave& stream = level.Waves[0].EnemyWaves[0];
    EXPECT_EQ(stream.EnemyId, "Grunt");
    EXPECT_EQ(stream.StartSpawnTime, 1.0f);
    EXPECT_EQ(stream.SpawnDuration, 2.5f);
    EXPECT_EQ(stream.SpawnCooldown, 0.5f);
    EXPECT_EQ(stream.WaveType, Data::WaveAlertType::EliteEnemy);
}

TEST_F(ConfigLoaderTest, ExperienceGradeIconsAndMergeVisualsReadEveryField) {
    const Data::ExperienceData experience = ConfigLoader::ParseExperience(EXPERIENCE, "experience.json");
    ASSERT_EQ(experience.Items().size(), 2u);
    EXPECT_EQ(experience.Items()[0].UnitId, "Grunt");
    EXPECT_EQ(experience.GetExperience("Grunt"), 1.5f);
    EXPECT_EQ(experience.Items()[1].UnitId, "Brute");
    // Brute's listed reward of 0 is read like any other number. The UnitId check just above shows
    // that the record itself was kept.
    EXPECT_EQ(experience.GetExperience("Brute"), 0.0f);

    const Data::GradeIconsData icons = ConfigLoader::ParseGradeIcons(GRADE_ICONS, "grade_icons.json");
    ASSERT_EQ(icons.Count(), 3);
    // GetIcon counts grades from 1 and returns a pointer, so it is checked for null before being
    // dereferenced. With three icons, grade 3 is the last entry of the list.
    ASSERT_NE(icons.GetIcon(1), nullptr);
    EXPECT_EQ(*icons.GetIcon(1), "grades/grade1");
    EXPECT_EQ(*icons.GetIcon(3), "grades/grade3");

    const Data::MergeVisualSettingsData visuals =
        ConfigLoader::ParseMergeVisuals(MERGE_VISUALS, "merge_visuals.json", Resolver());
    EXPECT_EQ(visuals.Grade1MergePortalTemplate, &_unit.Root());
    EXPECT_EQ(visuals.Grade2MergePortalTemplate, &_bullet.Root());
    EXPECT_EQ(visuals.Grade1AppearFXTemplate, &_bullet.Root());
    EXPECT_EQ(visuals.Grade2AppearFXTemplate, &_unit.Root());
    EXPECT_EQ(visuals.Grade3AppearFXTemplate, &_unit.Root());
}

// One bad text and the message it must give. The first table compares only the start of the
// message, while ValuesThatWouldBreakTheGameNameTheirPlaceAndTheRange compares the whole of it, so
// Message must be complete there.
struct BadConfig {
    Loader Kind;
    std::string Text;
    std::string Message; // the error message starts with this
};

// Covers JSON that cannot be parsed or has the wrong shape: wrong types, missing or unknown
// fields, forbidden nulls, and unknown template or enum names. An unknown field is an error rather
// than being skipped, so the misspelt "Weaponid" is reported instead of being silently lost.
TEST_F(ConfigLoaderTest, BadConfigurationNamesTheFileTheRecordAndTheField) {
    // Index 1 because Knife1 takes index 0. The part in brackets needs a readable Id: when Id is
    // the number 3, the expected message has just _unitPresets[1] and then the field.
    const std::string knife3 = R"(units.json: _unitPresets[1] (Id "Knife3"): )";
    const std::string gun = R"(weapons.json: _weaponPresets[0] (Id "Gun"): )";
    const std::string forest = R"(levels.json: _levels[0] (Name "Forest"): )";
    // Bytes are counted from 1. In the first text the bracket [ is byte 18, so the stray } after
    // it is byte 19, and an empty text fails at byte 1. The value 1e39 is a valid JSON number but
    // lies above the largest 32-bit float, about 3.4e38, so it gets its own message. An array or
    // object of the wrong kind is named by its kind, while a wrong number or string is quoted as
    // it was read.
    const BadConfig cases[] = {
        {Loader::UnitPresets, R"({"_unitPresets": [}})",
         "units.json: not valid JSON at byte 19: parse error"},
        {Loader::UnitPresets, "", "units.json: not valid JSON at byte 1: "},
        {Loader::UnitPresets, "[]", "units.json: expected an object, got an array"},
        {Loader::UnitPresets, "{}", "units.json: _unitPresets: missing required field"},
        {Loader::UnitPresets, R"({"_unitPresets": {}})",
         "units.json: _unitPresets: expected an array, got an object"},
        {Loader::UnitPresets, R"({"_unitPresets": [5]})",
         "units.json: _unitPresets[0]: expected an object, got 5"},
        {Loader::UnitPresets,
         Replace(UNIT_PRESETS, R"("WeaponId": "Gun", "Template": "Unit", "Name": "Knife")",
                 R"("Template": "Unit", "Name": "Knife")"),
         knife3 + "WeaponId: missing required field"},
        {Loader::UnitPresets,
         Replace(UNIT_PRESETS, R"("Template": "Unit", "Name": "Knife")",
                 R"("Template": null, "Name": "Knife")"),
         knife3 + "Template: must not be null"},
        {Loader::UnitPresets,
         Replace(UNIT_PRESETS, R"("Template": "Unit", "Name": "Knife")",
                 R"("Template": "Ghost", "Name": "Knife")"),
         knife3 + R"(Template: unknown template "Ghost")"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Id": "Knife3")", R"("Id": 3)"),
         "units.json: _unitPresets[1]: Id: expected a string, got 3"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Type": "Damage")", R"("Type": "Damages")"),
         knife3 +
             R"(Stats[0].Type: unknown StatType "Damages"; expected one of MaxHealth, HealthRegeneration, )"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": "60")"),
         knife3 + R"(Stats[1].Value: expected a number, got "60")"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 1e39)"),
         knife3 + "Stats[1].Value: expected a number within the range of a 32-bit float, got 1e+39"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 60.5, "Bonus": 1)"),
         knife3 + "Stats[1].Bonus: unknown field; expected one of Type, Value"},
        {Loader::UnitPresets,
         Replace(UNIT_PRESETS, R"("Icon": "knife")", R"("Icon": "knife", "Weaponid": "")"),
         knife3 + "Weaponid: unknown field; expected one of Id, WeaponId, Template, Name, Description, Icon, "
                  "Stats"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, R"("Boomerang")", R"("Laser")"),
         gun + R"(WeaponType: unknown WeaponType "Laser"; expected one of None, Melee, SimpleProjectile, )"
               "InstantDamage, IncreaseDamageAura, ExplosionProjectile, Boomerang"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, R"("Random")", "1"),
         gun + "PickTargetType: expected a string, got 1"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, R"("Bullet")", R"("Rocket")"),
         gun + R"(ProjectileTemplate: unknown template "Rocket")"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, R"(, "HitSound": "Hit")", ""),
         gun + "HitSound: missing required field"},
        {Loader::Levels, Replace(LEVELS, "18446744073709551615", "-5"),
         forest + "SoftReward: expected a non-negative integer, got -5"},
        {Loader::Levels, Replace(LEVELS, "18446744073709551615", "1.5"),
         forest + "SoftReward: expected a non-negative integer, got 1.5"},
        {Loader::Levels, Replace(LEVELS, R"("PreviewGO": null)", R"("PreviewGO": "Forest")"),
         forest + R"(PreviewGO: unknown template "Forest")"},
        {Loader::Levels, Replace(LEVELS, R"(, "SpawnCooldown": 0.5)", ""),
         forest + "Waves[0].EnemyWaves[0].SpawnCooldown: missing required field"},
        {Loader::Levels, Replace(LEVELS, R"("EliteEnemy")", R"("Elite")"),
         forest + R"(Waves[0].EnemyWaves[0].WaveType: unknown WaveAlertType "Elite"; expected one of None, )"
                  "EliteEnemy, BigWave"},
        {Loader::Levels,
         R"({"_levels": [{"Name": "Forest", "SceneName": "Level1", "SoftReward": 1, "Waves": []}]})",
         forest + "Waves: expected at least one wave"},
        {Loader::Experience, "{}", "experience.json: _data: missing required field"},
        {Loader::Experience, Replace(EXPERIENCE, R"("UnitId": "Grunt", )", ""),
         "experience.json: _data[0]: UnitId: missing required field"},
        {Loader::Experience, Replace(EXPERIENCE, R"(, "ExperienceForKill": 1.5)", ""),
         R"(experience.json: _data[0] (UnitId "Grunt"): ExperienceForKill: missing required field)"},
        {Loader::Experience, Replace(EXPERIENCE, "1.5", R"("1.5")"),
         R"(experience.json: _data[0] (UnitId "Grunt"): ExperienceForKill: expected a number, got "1.5")"},
        {Loader::Experience, Replace(EXPERIENCE, R"("ExperienceForKill": 1.5)", R"("Experience": 1.5)"),
         R"(experience.json: _data[0] (UnitId "Grunt"): Experience: unknown field; expected one of UnitId, ExperienceForKill)"},
        {Loader::Experience, Replace(EXPERIENCE, R"("_data")", R"("_items")"),
         "experience.json: _items: unknown field; expected one of _data"},
        {Loader::GradeIcons, R"({"_icons": "grades/grade1"})",
         R"(grade_icons.json: _icons: expected an array, got "grades/grade1")"},
        {Loader::GradeIcons, Replace(GRADE_ICONS, R"("grades/grade2")", "2"),
         "grade_icons.json: _icons[1]: expected a string, got 2"},
        {Loader::MergeVisuals,
         Replace(MERGE_VISUALS, R"("Grade3AppearFXTemplate": "Unit")",
                 R"("Grade3AppearFXTemplate": "Portal")"),
         R"(merge_visuals.json: Grade3AppearFXTemplate: unknown template "Portal")"},
        {Loader::MergeVisuals, Replace(MERGE_VISUALS, R"(, "Grade2AppearFXTemplate": "Unit")", ""),
         "merge_visuals.json: Grade2AppearFXTemplate: missing required field"},
        {Loader::MergeVisuals,
         Replace(MERGE_VISUALS, R"("Grade1MergePortalTemplate": "Unit")",
                 R"("Grade1MergePortalTemplate": null)"),
         "merge_visuals.json: Grade1MergePortalTemplate: must not be null"},
        {Loader::MergeVisuals,
         Replace(MERGE_VISUALS, R"("Grade1AppearFXTemplate")", R"("Grade1AppearFxTemplate")"),
         "merge_visuals.json: Grade1AppearFxTemplate: unknown field; expected one of "
         "Grade1MergePortalTemplate, "
         "Grade2MergePortalTemplate, Grade1AppearFXTemplate, Grade2AppearFXTemplate, Grade3AppearFXTemplate"},
    };

    for (const BadConfig& bad : cases) {
        // Only the start is compared, because some messages go on with text that the table leaves
        // out, such as the parser's own details or the rest of the StatType names.
        EXPECT_THAT(ErrorOf(bad.Kind, bad.Text), ::testing::StartsWith(bad.Message)) << bad.Text;
    }
}

// Knife3's first stat, Damage 8, replaced by another.
std::string WithFirstStat(const std::string& type, const std::string& value) {
    // WithFirstStat("Armor", "-1") gives {"Type": "Armor", "Value": -1}. The value is pasted in
    // without quotes, so it must be the text of a JSON number. MaxHealth and Cooldown stay in
    // place, so the required stats are still there and the new stat is the only thing that can be
    // wrong.
    return Replace(UNIT_PRESETS, R"({"Type": "Damage", "Value": 8})",
                   R"({"Type": ")" + type + R"(", "Value": )" + value + "}");
}

// These texts are well formed and their fields have the right types. What is refused is a value
// out of range, a missing required stat, a repeated id or stat, a weapon of type None or an empty
// picture name.
TEST_F(ConfigLoaderTest, ValuesThatWouldBreakTheGameNameTheirPlaceAndTheRange) {
    const std::string knife3 = R"(units.json: _unitPresets[1] (Id "Knife3"): )";
    const std::string gun = R"(weapons.json: _weaponPresets[0] (Id "Gun"): )";
    // Ends with a dot because the field name is appended directly, giving a path such as
    // Waves[0].EnemyWaves[0].SpawnCooldown.
    const std::string stream = R"(levels.json: _levels[0] (Name "Forest"): Waves[0].EnemyWaves[0].)";
    // The wording tells whether a lower bound counts: "greater than 0" refuses 0, as for
    // MaxHealth, while "from 0" accepts it. For MaxHealth, 0 and 1000001 lie just outside the
    // limits. The values 1e36 and 3.4e38 fit a 32-bit float, so it is the field's own range that
    // stops them. For a duplicate, the later record is blamed and the earlier one named: with
    // Cooldown put first, the error stands at Stats[2] and points back to Stats[0].
    const BadConfig cases[] = {
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": -5)"),
         knife3 + "Stats[1].Value: expected MaxHealth greater than 0 and at most 1000000, got -5"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 0)"),
         knife3 + "Stats[1].Value: expected MaxHealth greater than 0 and at most 1000000, got 0"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 1000001)"),
         knife3 + "Stats[1].Value: expected MaxHealth greater than 0 and at most 1000000, got 1000001"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"(, {"Type": "MaxHealth", "Value": 60.5})", ""),
         knife3 + "Stats: missing required stat MaxHealth"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 1.5)", R"("Value": 0)"),
         knife3 + "Stats[2].Value: expected Cooldown greater than 0 and at most 3600, got 0"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"(, {"Type": "Cooldown", "Value": 1.5})", ""),
         knife3 + "Stats: missing required stat Cooldown"},
        {Loader::UnitPresets, WithFirstStat("MovementSpeed", "-1"),
         knife3 + "Stats[0].Value: expected MovementSpeed from 0 to 100, got -1"},
        {Loader::UnitPresets, WithFirstStat("MovementSpeed", "1e36"),
         knife3 + "Stats[0].Value: expected MovementSpeed from 0 to 100, got 1e+36"},
        {Loader::UnitPresets, WithFirstStat("ProjectileCount", "-1"),
         knife3 + "Stats[0].Value: expected ProjectileCount from 0 to 100, got -1"},
        {Loader::UnitPresets, WithFirstStat("ProjectilePierce", "-2"),
         knife3 + "Stats[0].Value: expected ProjectilePierce from 0 to 1000, got -2"},
        {Loader::UnitPresets, WithFirstStat("CriticalChance", "10"),
         knife3 + "Stats[0].Value: expected CriticalChance from 0 to 1, got 10"},
        {Loader::UnitPresets, WithFirstStat("CriticalMultiplier", "0.5"),
         knife3 + "Stats[0].Value: expected CriticalMultiplier from 1 to 100, got 0.5"},
        {Loader::UnitPresets, WithFirstStat("Armor", "-1"),
         knife3 + "Stats[0].Value: expected Armor from 0 to 1000000, got -1"},
        {Loader::UnitPresets, WithFirstStat("Vampirism", "1.5"),
         knife3 + "Stats[0].Value: expected Vampirism from 0 to 1, got 1.5"},
        {Loader::UnitPresets, WithFirstStat("Duration", "-0.5"),
         knife3 + "Stats[0].Value: expected Duration from 0 to 3600, got -0.5"},
        {Loader::UnitPresets, WithFirstStat("Cooldown", "1"),
         knife3 + "Stats[2].Type: Cooldown is already set by Stats[0]"},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Id": "Knife3")", R"("Id": "Knife1")"),
         R"(units.json: _unitPresets[1] (Id "Knife1"): Id: "Knife1" is already used by _unitPresets[0])"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, "0.25", "-0.25"),
         gun + "AnimationDelay: expected a number from 0 to 3600, got -0.25"},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, R"("Boomerang")", R"("None")"),
         gun + "WeaponType: a weapon of type None fails when it attacks; expected another WeaponType"},
        {Loader::WeaponPresets, R"({"_weaponPresets": [)" + WEAPON_PRESET + ", " + WEAPON_PRESET + "]}",
         R"(weapons.json: _weaponPresets[1] (Id "Gun"): Id: "Gun" is already used by _weaponPresets[0])"},
        {Loader::Levels, Replace(LEVELS, R"("Duration": 25)", R"("Duration": -25)"),
         R"(levels.json: _levels[0] (Name "Forest"): Waves[0].Duration: expected a number from 0 to 3600, got -25)"},
        {Loader::Levels, Replace(LEVELS, R"("StartSpawnTime": 1)", R"("StartSpawnTime": -1)"),
         stream + "StartSpawnTime: expected a number from 0 to 3600, got -1"},
        {Loader::Levels, Replace(LEVELS, R"("SpawnDuration": 2.5)", R"("SpawnDuration": -2.5)"),
         stream + "SpawnDuration: expected a number from 0 to 3600, got -2.5"},
        {Loader::Levels, Replace(LEVELS, R"("SpawnCooldown": 0.5)", R"("SpawnCooldown": 0)"),
         stream + "SpawnCooldown: expected a number greater than 0 and at most 3600, got 0"},
        {Loader::Levels, R"({"_levels": [)" + LEVEL + ", " + LEVEL + "]}",
         R"(levels.json: _levels[1] (Name "Forest"): Name: "Forest" is already used by _levels[0])"},
        {Loader::Experience, Replace(EXPERIENCE, "1.5", "-1.5"),
         R"(experience.json: _data[0] (UnitId "Grunt"): ExperienceForKill: expected a number from 0 to 1000000, got -1.5)"},
        {Loader::Experience, Replace(EXPERIENCE, "1.5", "3.4e38"),
         R"(experience.json: _data[0] (UnitId "Grunt"): ExperienceForKill: expected a number from 0 to 1000000, got 3.4e+38)"},
        {Loader::Experience, Replace(EXPERIENCE, R"("UnitId": "Brute")", R"("UnitId": "Grunt")"),
         R"(experience.json: _data[1] (UnitId "Grunt"): UnitId: "Grunt" is already used by _data[0])"},
        {Loader::GradeIcons, Replace(GRADE_ICONS, R"("grades/grade3")", R"("")"),
         "grade_icons.json: _icons[2]: expected the name of a picture, got an empty text"},
    };

    for (const BadConfig& bad : cases) {
        // The whole message must match here, so a change to a limit or to its wording in the
        // loader has to be made in this table as well.
        EXPECT_EQ(ErrorOf(bad.Kind, bad.Text), bad.Message) << bad.Text;
    }
}

// The counterpart of the table above: values on or just inside a limit must load, which catches a
// limit that is one step too strict.
TEST_F(ConfigLoaderTest, TheEdgesOfTheRangesLoad) {
    // MaxHealth accepts 1000000 itself and, with 0 shut out, a value as small as 0.001;
    // SpawnCooldown likewise takes 0.01. A wave Duration or SpawnDuration of 0 is allowed. The
    // lists of experience records and icons may be empty, whereas a level without waves is
    // refused.
    const std::pair<Loader, std::string> cases[] = {
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 1000000)")},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 60.5)", R"("Value": 0.001)")},
        {Loader::UnitPresets, Replace(UNIT_PRESETS, R"("Value": 1.5)", R"("Value": 3600)")},
        {Loader::UnitPresets, WithFirstStat("CriticalChance", "0")},
        {Loader::UnitPresets, WithFirstStat("CriticalChance", "1")},
        {Loader::UnitPresets, WithFirstStat("CriticalMultiplier", "1")},
        {Loader::UnitPresets, WithFirstStat("MovementSpeed", "100")},
        {Loader::UnitPresets, WithFirstStat("ProjectileCount", "0")},
        {Loader::WeaponPresets, Replace(WEAPON_PRESETS, "0.25", "0")},
        {Loader::Levels, Replace(LEVELS, R"("Duration": 25)", R"("Duration": 0)")},
        {Loader::Levels, Replace(LEVELS, R"("SpawnDuration": 2.5)", R"("SpawnDuration": 0)")},
        {Loader::Levels, Replace(LEVELS, R"("SpawnCooldown": 0.5)", R"("SpawnCooldown": 0.01)")},
        {Loader::Experience, Replace(EXPERIENCE, "1.5", "1000000")},
        {Loader::Experience, R"({"_data": []})"},
        {Loader::GradeIcons, R"({"_icons": []})"},
    };

    for (const auto& [kind, text] : cases) {
        EXPECT_EQ(ErrorOf(kind, text), "no error") << text;
    }
}

// 1e400 is too large even for a double, so it fails while the text is being parsed, before any
// record or field is known. That is why the message gives a byte position instead of a path like
// _levels[0].
TEST_F(ConfigLoaderTest, ANumberTooLargeToParseNamesTheFileAndWhereItStands) {
    const std::string units = Replace(UNIT_PRESETS, "60.5", "1e400");
    const std::string levels = Replace(LEVELS, R"("Duration": 25)", R"("Duration": -1e400)");

    // find gives the index of the number's first character counted from 0. Adding the length, 5
    // for 1e400, gives the position of its last character counted from 1. The minus sign makes the
    // other number 6 characters long.
    EXPECT_EQ(ErrorOf(Loader::UnitPresets, units), "units.json: number out of range at byte " +
                                                       std::to_string(units.find("1e400") + 5) + ": 1e400");
    EXPECT_EQ(ErrorOf(Loader::Levels, levels), "levels.json: number out of range at byte " +
                                                   std::to_string(levels.find("-1e400") + 6) + ": -1e400");
}

// Files no author writes, each of which once crashed start-up, took a minute and gigabytes, or printed a
// line as long as the file: one short line naming the file and, where one is passed, the limit.
TEST_F(ConfigLoaderTest, HugeDeepOrOddInputIsRefusedInOneShortLine) {
    // The brackets balance, so nesting is the only thing wrong. With the outer object the text is
    // 50,001 levels deep against a limit of 64; code that calls itself once per level could run
    // out of stack on such input.
    const std::string deep = R"({"_levels": )" + std::string(50000, '[') + std::string(50000, ']') + "}";
    // Large, but still below the limit of 4194304 bytes once it is placed in LEVELS, so these
    // texts pass the size check and reach the checks that have to quote the name.
    const std::string hugeName(3'000'000, 'x');
    // The name alone is as long as the limit, so the JSON around it pushes the text over.
    const std::string tooLarge =
        Replace(LEVELS, R"("Name": "Forest")",
                R"("Name": ")" + std::string(Data::ConfigDocument::MAX_BYTES, 'x') + "\"");
    // Name is there for the trace. Printing Text on failure, as the other tables do, would put
    // megabytes into the test output.
    struct Case {
        const char* Name;
        std::string Text;
        std::string Message;
    };
    const Case cases[] = {
        {"nested 50,000 deep", deep, "levels.json: arrays and objects nest more than 64 deep"},
        {"beyond the size limit", tooLarge,
         "levels.json: " + std::to_string(tooLarge.size()) +
             " bytes is more than a configuration file may hold (4194304)"},
        {"a huge bad value",
         Replace(LEVELS, R"("SceneName": "Level1")", R"("SceneName": ")" + hugeName + "\""),
         R"(levels.json: _levels[0] (Name "Forest"): SceneName: expected a scene name of 1 to 64 letters, )"
         R"(digits, '_' and '-', got "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..." (3000000 bytes))"},
        {"a huge unknown field", Replace(LEVELS, R"("PreviewGO": null)", "\"" + hugeName + "\": 1"),
         R"(levels.json: _levels[0] (Name "Forest"): "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx..." )"
         R"((3000000 bytes): unknown field; expected one of Name, SceneName, SoftReward, PreviewGO, Waves)"},
        {"escaped NULs in names",
         Replace(Replace(LEVELS, R"("Forest")", R"("For\u0000est")"), R"("Level1")", R"("Lev\u0000el1")"),
         R"(levels.json: _levels[0] (Name "For\u0000est"): SceneName: expected a scene name of 1 to 64 )"
         R"(letters, digits, '_' and '-', got "Lev\u0000el1")"},
        {"an escaped NUL in a template's name",
         Replace(LEVELS, R"("PreviewGO": null)", R"("PreviewGO": "A\u0000")"),
         R"(levels.json: _levels[0] (Name "Forest"): PreviewGO: unknown template "A\u0000")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Compares the start only and cuts the actual text to the same length, so a message that
        // has grown huge is not printed in full. If the message is shorter than expected, substr
        // returns all of it and the comparison fails.
        EXPECT_EQ(ErrorOf(Loader::Levels, c.Text).substr(0, c.Message.size()), c.Message);
    }
    // The parser quotes all it read of the bad token.
    const std::string badToken =
        ErrorOf(Loader::Levels, Replace(LEVELS, R"("Forest")", "\"" + hugeName + "\x01\""));
    // The control character comes after three million letters, so the parser has already read a
    // huge token when it gives up.
    EXPECT_THAT(badToken, ::testing::StartsWith("levels.json: not valid JSON at byte "));
    EXPECT_THAT(badToken,
                ::testing::HasSubstr(R"(last read: '"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx... )"));
    // The limit is loose on purpose of the check: it holds for the shortened quote plus the
    // parser's explanation, but not for a token of millions of bytes.
    EXPECT_LT(badToken.size(), 300u);
    // A NUL byte is a bad character like any other control character.
    for (const char bad : {'\0', '\x1f'}) {
        // The character is appended to a std::string, which can hold a NUL. Written inside a plain
        // string literal, it would end the text at "For".
        const std::string message =
            ErrorOf(Loader::Levels, Replace(LEVELS, "Forest", std::string("For") + bad + "est"));
        EXPECT_THAT(message, ::testing::HasSubstr(bad == '\0' ? "control character U+0000 (NUL)"
                                                              : "control character U+001F (US)"));
        // The quote must stop right at the bad character and show it as a readable code, so
        // nothing after it, such as "est", may follow.
        EXPECT_THAT(message, ::testing::EndsWith(bad == '\0' ? R"(last read: '"For<U+0000>')"
                                                             : R"(last read: '"For<U+001F>')"));
    }
}

// Uses LoadLevels, which opens the path itself, instead of a Parse method that is given the text.
// The test relies on there being no file of this name in the temporary folder.
TEST_F(ConfigLoaderTest, AMissingFileIsAnErrorNamingIt) {
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "no_such_config_file.json";

    try {
        ConfigLoader::LoadLevels(file, Resolver());
        // Reached only if loading did not throw; without it the test would pass without checking
        // anything.
        ADD_FAILURE() << "no ConfigError thrown";
    } catch (const Data::ConfigError& error) {
        // The error carries the full path it was given, not just the file name.
        EXPECT_EQ(std::string(error.what()), file.string() + ": cannot be opened");
    }
}

// GAME_ASSETS takes priority. Otherwise the folder is found from this source file: two levels up
// from tests/data, then assets. If the compiler was given a relative path, __FILE__ is relative
// too and the result depends on the working directory. A variable that is set but empty still
// counts as set and gives the relative path "config".
std::filesystem::path ConfigDirectory() {
    const char* assets = std::getenv("GAME_ASSETS");
    const std::filesystem::path root = assets != nullptr
                                           ? std::filesystem::path(assets)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../assets";
    return root / "config";
}

// The shipped files load with the real templates, and every id they name exists.
class ShippedConfig : public ::testing::Test {
protected:
    // The player, enemy and companion files share one format, so they all go through the same
    // loader with the same templates.
    Data::UnitPresetsData Units(std::string_view file) const {
        return ConfigLoader::LoadUnitPresets(ConfigDirectory() / file, _templates.Resolver());
    }

    Scenes::UnitTemplates _templates;
    // Declared after _templates, so it is created after it and destroyed before it. The test ends
    // by requiring that no lines were captured.
    engine::LogCapture _log;
};

// The files are loaded first and then cross-checked, because the ids lead from one file to
// another: a level names an enemy, and a unit names a weapon.
TEST_F(ShippedConfig, EveryFileLoadsAndEveryNamedIdExists) {
    const auto player = Units(ConfigLoader::PLAYER_PRESETS_FILE);
    const auto enemies = Units(ConfigLoader::ENEMY_PRESETS_FILE);
    const auto companions = Units(ConfigLoader::COMPANION_PRESETS_FILE);
    const auto weapons = ConfigLoader::LoadWeaponPresets(
        ConfigDirectory() / ConfigLoader::WEAPON_PRESETS_FILE, _templates.Resolver());
    const auto levels =
        ConfigLoader::LoadLevels(ConfigDirectory() / ConfigLoader::LEVELS_FILE, _templates.Resolver());

    const Data::UnitPreset* hero = player.GetPreset("Player");
    ASSERT_NE(hero, nullptr);
    // The loader refuses a repeated stat, so a list of this length holds that many different
    // types.
    EXPECT_EQ(hero->Stats.size(), static_cast<size_t>(Data::STAT_TYPES_COUNT));
    EXPECT_NE(weapons.GetPreset(hero->WeaponId), nullptr);
    for (const char* type : {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"}) {
        // Builds the ids Knife1 to Sniper6, 36 lookups in all, so each of the six types needs a
        // preset for every grade from 1 to 6.
        for (int grade = 1; grade <= 6; ++grade) {
            const Data::UnitPreset* companion = companions.GetPreset(type + std::to_string(grade));
            ASSERT_NE(companion, nullptr) << type << grade;
            EXPECT_NE(weapons.GetPreset(companion->WeaponId), nullptr) << companion->Id;
        }
    }
    ASSERT_EQ(levels.Levels().size(), 6u);
    for (size_t i = 0; i < levels.Levels().size(); ++i) {
        const Data::LevelConfig& level = levels.Levels()[i];
        // Ties the order of the list to the scene names: index 0 must be Level1 and index 5 must
        // be Level6.
        EXPECT_EQ(level.SceneName, "Level" + std::to_string(i + 1));
        for (const Data::LevelWave& wave : level.Waves) {
            for (const Data::EnemyWave& stream : wave.EnemyWaves) {
                // EnemyId is looked up only among the enemy presets, so a companion or player id
                // used in a wave fails here.
                const Data::UnitPreset* enemy = enemies.GetPreset(stream.EnemyId);
                ASSERT_NE(enemy, nullptr) << stream.EnemyId;
                EXPECT_NE(weapons.GetPreset(enemy->WeaponId), nullptr) << enemy->Id;
            }
        }
    }
    EXPECT_TRUE(_log.Lines().empty());
}

} // namespace

namespace {

// One member without the outer braces, ready to follow others. Callers wrap it in std::string,
// since two C strings cannot be joined with +.
constexpr const char* SAVE_PASSWORDS =
    R"("SavePasswords": {"Project": "p.one", "Meta": "m.two", "Core": "c.three"})";

// Adds only the braces. The commas between members are up to the caller.
std::string ApplicationText(const std::string& members) {
    return "{" + members + "}";
}

TEST(ApplicationConfig, ReadsTheTitleTheSaveFolderNamesAndTheSavePasswords) {
    const Data::ApplicationConfig config = Data::ConfigLoader::ParseApplicationConfig(
        ApplicationText(R"("Title": "Arena", "Organisation": "Studio", "Application": "Game", )" +
                        std::string(SAVE_PASSWORDS)),
        "application.json");
    EXPECT_EQ(config.Title, "Arena");
    EXPECT_EQ(config.Organisation, "Studio");
    EXPECT_EQ(config.Application, "Game");
    EXPECT_EQ(config.SavePasswords.Project, "p.one");
    EXPECT_EQ(config.SavePasswords.Meta, "m.two");
    EXPECT_EQ(config.SavePasswords.Core, "c.three");
}

// Tests an empty Organisation and then a config in which just Title is given. EXPECT_THROW checks
// the type of the exception and not which field it names.
TEST(ApplicationConfig, AnEmptySaveFolderNameStopsStartUp) {
    EXPECT_THROW(Data::ConfigLoader::ParseApplicationConfig(
                     ApplicationText(R"("Title": "Arena", "Organisation": "", "Application": "Game", )" +
                                     std::string(SAVE_PASSWORDS)),
                     "application.json"),
                 Data::ConfigError);
    EXPECT_THROW(Data::ConfigLoader::ParseApplicationConfig(R"({"Title": "Arena"})", "application.json"),
                 Data::ConfigError);
}

// Each password must be there, be a string and not be empty, and no other key may stand beside
// them.
TEST(ApplicationConfig, AMissingOrEmptySavePasswordStopsStartUpNamingIt) {
    // Each passwords text starts with its own comma because it is appended straight after the last
    // member. The empty text leaves SavePasswords out entirely and still gives valid JSON.
    const struct {
        const char* passwords;
        const char* named;
    } cases[] = {
        {"", "SavePasswords"},
        {R"(, "SavePasswords": {"Project": "a", "Meta": "b"})", "SavePasswords.Core"},
        {R"(, "SavePasswords": {"Project": "", "Meta": "b", "Core": "c"})", "SavePasswords.Project"},
        {R"(, "SavePasswords": {"Project": "a", "Meta": 7, "Core": "c"})", "SavePasswords.Meta"},
        {R"(, "SavePasswords": {"Project": "a", "Meta": "b", "Core": "c", "Extra": "d"})", "Extra"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.passwords);
        try {
            Data::ConfigLoader::ParseApplicationConfig(
                ApplicationText(R"("Title": "Arena", "Organisation": "Studio", "Application": "Game")" +
                                std::string(c.passwords)),
                "application.json");
            ADD_FAILURE() << "expected a ConfigError";
        } catch (const Data::ConfigError& error) {
            // Only looks for the name somewhere in the message, so the rest of the wording may
            // change without breaking the test.
            EXPECT_NE(std::string(error.what()).find(c.named), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("application.json"), std::string::npos) << error.what();
        }
    }
}

} // namespace
