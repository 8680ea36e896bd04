/*
 * Runs CrossCheckConfig over a set of tables that refer to each other by id and compares the
 * complete error text. Content holds a consistent set of plain records; each case alters it, and
 * ErrorOf then wraps the records in data objects, writes the listed pictures to a temporary
 * folder, runs the check and returns the message. The change has to come before ErrorOf, which
 * builds the data objects from whatever Content holds at that moment. Cases that should pass sit
 * in the same lists and expect the text "no error".
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/ConfigCrossCheck.h"
#include "data/ConfigError.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectContainer.h"
#include "engine/storage/TempFolder.h"

namespace {

// Sets just the id and the weapon. Companions get a template and stats on top, and the cases about
// icons fill those in themselves.
Data::UnitPreset Unit(std::string id, std::string weaponId) {
    Data::UnitPreset preset;
    preset.Id = std::move(id);
    preset.WeaponId = std::move(weaponId);
    return preset;
}

// The order matters: CompanionIndex and the cases count positions in this list, with Rpg at 2 and
// Sniper at 5.
constexpr const char* COMPANION_TYPES[] = {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"};

// Every type at grades 1 to 6, each grade listing the same two stats.
std::vector<Data::UnitPreset> AllCompanions(const engine::GameObject* model) {
    // Filled type by type and grade by grade within a type, 36 presets in all. CompanionIndex
    // depends on this layout.
    std::vector<Data::UnitPreset> presets;
    for (const char* type : COMPANION_TYPES) {
        for (int grade = 1; grade <= 6; ++grade) {
            Data::UnitPreset preset = Unit(type + std::to_string(grade), "Gun");
            // All presets share one model by pointer, so it must outlive the returned vector.
            preset.Template = model;
            // Health runs from 41 to 46 while the cooldown stays at 1. The valid set thereby shows
            // that grades of a type may differ in values, as long as the stat types, their order
            // and their number agree.
            preset.Stats = {{Data::StatType::MaxHealth, 40.0f + static_cast<float>(grade)},
                            {Data::StatType::Cooldown, 1.0f}};
            presets.push_back(std::move(preset));
        }
    }
    return presets;
}

// The index of a preset in AllCompanions.
size_t CompanionIndex(size_t type, int grade) {
    // Grades count from 1 and positions from 0. Type 2 (Rpg) at grade 4 gives 2 * 6 + 3 = 15, the
    // index seen in the messages about "Rpg4".
    return type * 6 + static_cast<size_t>(grade - 1);
}

Data::WeaponPreset Weapon(std::string id) {
    Data::WeaponPreset preset;
    preset.Id = std::move(id);
    return preset;
}

// Adds one stream per id in the order given, so an argument's position is the EnemyWaves index
// that a message reports.
Data::LevelWave Wave(std::initializer_list<const char*> enemyIds) {
    Data::LevelWave wave;
    wave.Duration = 10.0f;
    for (const char* id : enemyIds) {
        Data::EnemyWave stream;
        stream.EnemyId = id;
        stream.SpawnCooldown = 1.0f;
        wave.EnemyWaves.push_back(stream);
    }
    return wave;
}

Data::AuraPreset Aura(std::string_view id) {
    Data::AuraPreset preset;
    // Spelled out because a string_view does not convert to std::string implicitly.
    preset.Id = std::string(id);
    preset.BaseRadius = 3.0f;
    return preset;
}

Data::LevelConfig Level(std::string name, std::vector<Data::LevelWave> waves) {
    Data::LevelConfig level;
    level.Name = std::move(name);
    level.Waves = std::move(waves);
    return level;
}

// Icon and background are picture names relative to the pictures folder, without the ending.
Data::TalentsData::Item Talent(std::string title, std::string icon, std::string background) {
    Data::TalentsData::Item item;
    item.Title = std::move(title);
    item.Icon = std::move(icon);
    item.Background = std::move(background);
    return item;
}

// Tables that name each other correctly; each case breaks one reference.
struct Content {
    // Must stay above Companions: members are initialised in the order they are declared, and
    // Companions takes the address of this prefab's root.
    engine::Prefab Model{"Companion"};
    std::vector<Data::UnitPreset> Player{Unit("Player", "Gun")};
    std::vector<Data::UnitPreset> Enemies{Unit("Grunt", "Claw"), Unit("Brute", "Claw")};
    std::vector<Data::UnitPreset> Companions = AllCompanions(&Model.Root());
    std::vector<Data::WeaponPreset> Weapons{Weapon("Gun"), Weapon("Claw")};
    std::vector<Data::LevelConfig> Levels{Level("Level 1", {Wave({"Grunt"}), Wave({"Brute", "Grunt"})})};
    // The squad's aura comes first and the enemies' second; the cases break one by index 0 and the
    // other by removing the last.
    std::vector<Data::AuraPreset> Auras{Aura(Data::COMPANION_DAMAGE_INCREASE_AURA_ID),
                                        Aura(Data::DAMAGE_INCREASE_AURA_ID)};
    // One entry for each enemy. The check works both ways, so an entry without an enemy and an
    // enemy without an entry are both errors.
    std::vector<Data::ExpItem> Experience{{"Grunt", 1.5f}, {"Brute", 10.0f}};
    // One icon per companion grade, and each is also listed under Pictures, because the check
    // looks for the file as well.
    std::vector<std::string> GradeIcons{"g1", "g2", "g3", "g4", "g5", "g6"};
    std::vector<Data::TalentsData::Item> Talents{Talent("Vitality", "talents/vitality", "talents/common")};
    // The pictures under the pictures folder, without ".svg".
    std::vector<std::string> Pictures{
        "g1", "g2", "g3", "g4", "g5", "g6", "talents/vitality", "talents/common"};
};

// Returns the message of the ConfigError, or "no error" if the check passes. Other exceptions are
// let through and fail the test. The JSON file names passed along are labels for the messages; no
// such files are written.
std::string ErrorOf(const Content& content) {
    const Data::UnitPresetsData player(content.Player);
    const Data::UnitPresetsData enemies(content.Enemies);
    const Data::UnitPresetsData companions(content.Companions);
    const Data::WeaponPresetsData weapons(content.Weapons);
    const Data::LevelsData levels(content.Levels);
    const Data::AuraPresetData auras(content.Auras);
    const Data::ExperienceData experience(content.Experience);
    const Data::GradeIconsData gradeIcons(content.GradeIcons);
    const Data::TalentsData talents(content.Talents);
    const engine::testing::TempFolder pictures;
    for (const std::string& picture : content.Pictures) {
        const std::filesystem::path file = pictures / (picture + ".svg");
        // A name such as "talents/vitality" contains a folder, which has to exist before the file
        // can be created.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << "<svg/>";
    }
    try {
        Data::CrossCheckConfig({
            .PlayerPresets = {player, "players.json"},
            .EnemyPresets = {enemies, "enemies.json"},
            .CompanionPresets = {companions, "companions.json"},
            .WeaponPresets = {weapons, "weapons.json"},
            .Levels = {levels, "levels.json"},
            .AuraPresets = {auras, "auras.json"},
            .Experience = {experience, "experience.json"},
            .GradeIcons = {gradeIcons, "grade_icons.json"},
            .Talents = {talents, "talents.json"},
            .PicturesDir = pictures.Path(),
        });
    } catch (const Data::ConfigError& error) {
        // The folder is made anew for every case.
        std::string message = error.what();
        const std::string folder = pictures.Path().string();
        // The search starts over after each replacement and ends when the path no longer occurs;
        // the label put in its place does not contain it.
        for (size_t at = message.find(folder); at != std::string::npos; at = message.find(folder)) {
            message.replace(at, folder.size(), "<pictures>");
        }
        return message;
    }
    return "no error";
}

TEST(CrossCheckConfig, AnIdThatNamesNoRecordNamesTheFileTheRecordAndTheField) {
    // Here message is the whole expected text, not a fragment, so a change in wording shows up
    // too.
    struct Case {
        const char* name;
        std::function<void(Content&)> change;
        std::string message;
    };
    // Ids are looked up in the table for their kind: a stream that names "Knife1" fails although a
    // companion has that id. An empty weapon id counts as a missing record, unlike an empty icon,
    // which is allowed. Companions[7] is type 1 at grade 2, hence "MachineGun2" in its message.
    const Case cases[] = {
        {"every id names a record", [](Content&) {}, "no error"},
        {"an enemy's weapon", [](Content& c) { c.Enemies[1].WeaponId = "Clow"; },
         R"(enemies.json: _unitPresets[1] (Id "Brute"): WeaponId: no weapon preset "Clow")"},
        {"the player's weapon", [](Content& c) { c.Player[0].WeaponId = ""; },
         R"(players.json: _unitPresets[0] (Id "Player"): WeaponId: no weapon preset "")"},
        {"a companion's weapon", [](Content& c) { c.Companions[7].WeaponId = "Knife"; },
         R"(companions.json: _unitPresets[7] (Id "MachineGun2"): WeaponId: no weapon preset "Knife")"},
        {"no player preset", [](Content& c) { c.Player[0].Id = "Hero"; },
         R"(players.json: _unitPresets: no preset "Player", which the player's unit is made from)"},
        {"a stream's enemy", [](Content& c) { c.Levels[0].Waves[1].EnemyWaves[0].EnemyId = "Gruntt"; },
         R"(levels.json: _levels[0] (Name "Level 1"): Waves[1].EnemyWaves[0].EnemyId: no enemy preset "Gruntt")"},
        {"a stream naming a companion",
         [](Content& c) { c.Levels[0].Waves[0].EnemyWaves[0].EnemyId = "Knife1"; },
         R"(levels.json: _levels[0] (Name "Level 1"): Waves[0].EnemyWaves[0].EnemyId: no enemy preset "Knife1")"},
        {"a later level, named as the loader names it",
         [](Content& c) {
             // The level's name contains quotes, which the message must show escaped. "Grunt" is a
             // known enemy, so the error falls on the second stream, index 1.
             c.Levels.push_back(Level(R"(Dusk "2")", {Wave({"Grunt", "Ghost"})}));
         },
         R"(levels.json: _levels[1] (Name "Dusk \"2\""): Waves[0].EnemyWaves[1].EnemyId: no enemy preset "Ghost")"},
        {"no squad aura", [](Content& c) { c.Auras[0].Id = "CompanionAura"; },
         R"(auras.json: _auraPresets: no preset "CompanionDamageIncreaseAura", which the squad's aura weapons request)"},
        {"no enemy aura", [](Content& c) { c.Auras.pop_back(); },
         R"(auras.json: _auraPresets: no preset "DamageIncreaseAura", which enemies' aura weapons request)"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Content content;
        c.change(content);
        // Capturing starts before ErrorOf, so lines logged while the tables are built or checked
        // are both caught.
        engine::LogCapture log;

        EXPECT_EQ(ErrorOf(content), c.message);
        // A missing id is the error itself, not a failed lookup to log.
        EXPECT_TRUE(log.Lines().empty());
    }
}

TEST(CrossCheckConfig, CompanionsExperienceAndGradeIconsNameTheFileTheRecordAndTheField) {
    struct Case {
        const char* name;
        std::function<void(Content&)> change;
        std::string message;
    };
    // Positions in COMPANION_TYPES, for use with CompanionIndex.
    const size_t rpg = 2;
    const size_t sniper = 5;
    // Grade 1 of a type is the pattern that its other grades are measured against. A missing
    // preset is reported by the id it should have, not by an index, so the shift caused by erasing
    // a record does not matter. Ids are compared with case, which makes "knife6" a missing
    // "Knife6".
    const Case cases[] = {
        {"a grade missing",
         [](Content& c) { c.Companions.erase(c.Companions.begin() + CompanionIndex(rpg, 3)); },
         R"(companions.json: _unitPresets: no preset "Rpg3", which companions of type Rpg at grade 3 are made from)"},
        {"a type missing",
         [](Content& c) {
             // Sniper is the last type, so erasing from its first grade to the end removes exactly
             // its six presets. The message names the first of them.
             c.Companions.erase(c.Companions.begin() + CompanionIndex(sniper, 1), c.Companions.end());
         },
         R"(companions.json: _unitPresets: no preset "Sniper1", which companions of type Sniper at grade 1 are made from)"},
        {"an id in the wrong case", [](Content& c) { c.Companions[CompanionIndex(0, 6)].Id = "knife6"; },
         R"(companions.json: _unitPresets: no preset "Knife6", which companions of type Knife at grade 6 are made from)"},
        {"a grade without a template",
         [](Content& c) { c.Companions[CompanionIndex(sniper, 2)].Template = nullptr; },
         R"(companions.json: _unitPresets[31] (Id "Sniper2"): Template: a companion needs a template to be shown)"},
        {"a grade listing its stats in another order",
         [](Content& c) {
             // After the swap the first stat is Cooldown where grade 1 has MaxHealth, so the
             // mismatch is reported at Stats[0], the first place where the lists part.
             auto& stats = c.Companions[CompanionIndex(rpg, 4)].Stats;
             std::swap(stats[0], stats[1]);
         },
         R"(companions.json: _unitPresets[15] (Id "Rpg4"): Stats[0].Type: Cooldown where Rpg1 lists MaxHealth; every grade of a type lists the same stats in one order)"},
        {"a grade listing another stat",
         [](Content& c) { c.Companions[CompanionIndex(0, 2)].Stats[1].Type = Data::StatType::Damage; },
         R"(companions.json: _unitPresets[1] (Id "Knife2"): Stats[1].Type: Damage where Knife1 lists Cooldown; every grade of a type lists the same stats in one order)"},
        {"a grade listing one stat more",
         [](Content& c) {
             // The first two stats still match, so this is reported as a difference in number, 3
             // against 2.
             c.Companions[CompanionIndex(sniper, 6)].Stats.push_back({Data::StatType::Armor, 1.0f});
         },
         R"(companions.json: _unitPresets[35] (Id "Sniper6"): Stats: 3 stats where Sniper1 lists 2; every grade of a type lists the same stats in one order)"},
        {"the first grade listing one stat more",
         [](Content& c) {
             // The odd one out is grade 1 itself, yet the message blames grade 2, because grade 1
             // is the pattern and grade 2 is the first to differ from it.
             c.Companions[CompanionIndex(rpg, 1)].Stats.push_back({Data::StatType::Armor, 1.0f});
         },
         R"(companions.json: _unitPresets[13] (Id "Rpg2"): Stats: 2 stats where Rpg1 lists 3; every grade of a type lists the same stats in one order)"},
        {"types may differ from each other",
         [](Content& c) {
             // All six grades get the extra stat, so they still agree with each other; that other
             // types lack it is allowed.
             for (int grade = 1; grade <= 6; ++grade) {
                 c.Companions[CompanionIndex(rpg, grade)].Stats.push_back({Data::StatType::AoE, 2.0f});
             }
         },
         "no error"},
        {"a seventh grade is only an unused preset",
         [](Content& c) {
             // Passing an element of the vector to its own push_back is allowed even when the
             // storage has to grow. The copy goes to the end, so the indexes of the others stay as
             // they are.
             c.Companions.push_back(c.Companions[CompanionIndex(0, 6)]);
             // Gives the copy an id of its own, beyond the six grades the check asks for.
             c.Companions.back().Id = "Knife7";
         },
         "no error"},
        {"experience for no enemy", [](Content& c) { c.Experience[1].UnitId = "Brutee"; },
         R"(experience.json: _data[1] (UnitId "Brutee"): UnitId: no enemy preset "Brutee")"},
        {"experience for the player",
         [](Content& c) {
             // "Player" is a real preset, but in the player's table, and experience is matched
             // against enemies. The new entry follows two others, hence index 2.
             c.Experience.push_back({"Player", 1.0f});
         },
         R"(experience.json: _data[2] (UnitId "Player"): UnitId: no enemy preset "Player")"},
        {"an enemy without experience", [](Content& c) { c.Experience.pop_back(); },
         R"(experience.json: _data: no entry for enemy preset "Brute" (enemies.json), whose orbs would be worth nothing)"},
        {"five grade icons", [](Content& c) { c.GradeIcons.pop_back(); },
         "grade_icons.json: _icons: 5 pictures; expected one per companion grade, 6"},
        {"seven grade icons", [](Content& c) { c.GradeIcons.push_back("g7"); },
         "grade_icons.json: _icons: 7 pictures; expected one per companion grade, 6"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Content content;
        c.change(content);

        EXPECT_EQ(ErrorOf(content), c.message);
    }
}

TEST(CrossCheckConfig, APictureThatIsNotThereNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* name;
        std::function<void(Content&)> change;
        std::string message;
    };
    // A picture can go missing from either side: some cases change the name in a record, others
    // take the file away. The removals rely on the order of Pictures, where index 3 is "g4" and
    // the last is "talents/common". A missing picture is reported with the path that was tried.
    const Case cases[] = {
        {"a companion's icon", [](Content& c) { c.Companions[2].Icon = "companions/nope"; },
         R"(companions.json: _unitPresets[2] (Id "Knife3"): Icon: no picture "companions/nope" (looked for <pictures>/companions/nope.svg))"},
        {"an enemy's icon", [](Content& c) { c.Enemies[0].Icon = "enemies/grunt"; },
         R"(enemies.json: _unitPresets[0] (Id "Grunt"): Icon: no picture "enemies/grunt" (looked for <pictures>/enemies/grunt.svg))"},
        {"a unit without an icon shows none", [](Content& c) { c.Player[0].Icon = ""; }, "no error"},
        {"an icon that is there",
         [](Content& c) {
             // Name and file are added together, which shows that a non-empty icon passes once its
             // picture exists.
             c.Player[0].Icon = "units/player";
             c.Pictures.push_back("units/player");
         },
         "no error"},
        {"a talent's icon", [](Content& c) { c.Talents[0].Icon = "talents/vitalty"; },
         R"(talents.json: _talents[0] (Title "Vitality"): Icon: no picture "talents/vitalty" (looked for <pictures>/talents/vitalty.svg))"},
        {"a talent's background", [](Content& c) { c.Pictures.pop_back(); },
         R"(talents.json: _talents[0] (Title "Vitality"): Background: no picture "talents/common" (looked for <pictures>/talents/common.svg))"},
        {"a grade icon", [](Content& c) { c.Pictures.erase(c.Pictures.begin() + 3); },
         R"(grade_icons.json: _icons[3]: no picture "g4" (looked for <pictures>/g4.svg))"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Content content;
        c.change(content);

        // The expected texts can hold a fixed path because ErrorOf has already replaced the
        // temporary folder with <pictures>.
        EXPECT_EQ(ErrorOf(content), c.message);
    }
}

} // namespace
