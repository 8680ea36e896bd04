/*
 * Checks the references between configuration tables, which can be wrong even when each table is
 * fine by itself. Content holds a small set of tables that agree with each other; every case
 * changes it in one way and ErrorOf runs the cross check on the result. The expected text names
 * the file, the record and the field that holds the dangling id, or the table that lacks a
 * required record. The first case changes nothing and shows that the starting tables pass.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "data/ConfigCrossCheck.h"
#include "data/ConfigError.h"
#include "engine/core/Log.h"

namespace {

// Sets just the two ids that the cases vary; the other fields keep their defaults.
Data::UnitPreset Unit(std::string id, std::string weaponId) {
    Data::UnitPreset preset;
    preset.Id = std::move(id);
    preset.WeaponId = std::move(weaponId);
    return preset;
}

Data::WeaponPreset Weapon(std::string id) {
    Data::WeaponPreset preset;
    preset.Id = std::move(id);
    return preset;
}

// Makes one stream per id in the order given, so the place of an id in the list is its EnemyWaves
// index in a message.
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

// Tables that name each other correctly; each case breaks one reference.
struct Content {
    // The player's preset is looked up by the id Player, so renaming this record counts as a
    // missing preset.
    std::vector<Data::UnitPreset> Player{Unit("Player", "Gun")};
    std::vector<Data::UnitPreset> Enemies{Unit("Grunt", "Claw"), Unit("Brute", "Claw")};
    std::vector<Data::UnitPreset> Companions{Unit("Knife1", "Gun")};
    std::vector<Data::WeaponPreset> Weapons{Weapon("Gun"), Weapon("Claw")};
    // The enemy ids must come from Enemies. Knife1 exists too, but as a companion, and the case
    // that puts it into a stream shows that it isn't accepted there.
    std::vector<Data::LevelConfig> Levels{Level("Level 1", {Wave({"Grunt"}), Wave({"Brute", "Grunt"})})};
    std::vector<Data::AuraPreset> Auras{Aura(Data::COMPANION_DAMAGE_INCREASE_AURA_ID),
                                        Aura(Data::DAMAGE_INCREASE_AURA_ID)};
};

std::string ErrorOf(const Content& content) {
    // Named locals keep the tables alive for the whole call. Each is passed together with the file
    // name that an error about it has to start with.
    const Data::UnitPresetsData player(content.Player);
    const Data::UnitPresetsData enemies(content.Enemies);
    const Data::UnitPresetsData companions(content.Companions);
    const Data::WeaponPresetsData weapons(content.Weapons);
    const Data::LevelsData levels(content.Levels);
    const Data::AuraPresetData auras(content.Auras);
    try {
        Data::CrossCheckConfig({
            .PlayerPresets = {player, "players.json"},
            .EnemyPresets = {enemies, "enemies.json"},
            .CompanionPresets = {companions, "companions.json"},
            .WeaponPresets = {weapons, "weapons.json"},
            .Levels = {levels, "levels.json"},
            .AuraPresets = {auras, "auras.json"},
        });
    } catch (const Data::ConfigError& error) {
        return error.what();
    }
    return "no error";
}

TEST(CrossCheckConfig, AnIdThatNamesNoRecordNamesTheFileTheRecordAndTheField) {
    struct Case {
        const char* name;
        std::function<void(Content&)> change;
        std::string message;
    };
    // An id that names nothing is blamed on the record holding it: the weapon Clow is reported at
    // the enemy Brute, index 1. A required record that is absent has no such holder, so the
    // message stops at the table and says who needs it. An empty weapon id counts as unknown, not
    // as no weapon.
    const Case cases[] = {
        {"every id names a record", [](Content&) {}, "no error"},
        {"an enemy's weapon", [](Content& c) { c.Enemies[1].WeaponId = "Clow"; },
         R"(enemies.json: _unitPresets[1] (Id "Brute"): WeaponId: no weapon preset "Clow")"},
        {"the player's weapon", [](Content& c) { c.Player[0].WeaponId = ""; },
         R"(players.json: _unitPresets[0] (Id "Player"): WeaponId: no weapon preset "")"},
        {"a companion's weapon", [](Content& c) { c.Companions[0].WeaponId = "Knife"; },
         R"(companions.json: _unitPresets[0] (Id "Knife1"): WeaponId: no weapon preset "Knife")"},
        {"no player preset", [](Content& c) { c.Player[0].Id = "Hero"; },
         R"(players.json: _unitPresets: no preset "Player", which the player's unit is made from)"},
        {"a stream's enemy", [](Content& c) { c.Levels[0].Waves[1].EnemyWaves[0].EnemyId = "Gruntt"; },
         R"(levels.json: _levels[0] (Name "Level 1"): Waves[1].EnemyWaves[0].EnemyId: no enemy preset "Gruntt")"},
        {"a stream naming a companion",
         [](Content& c) { c.Levels[0].Waves[0].EnemyWaves[0].EnemyId = "Knife1"; },
         R"(levels.json: _levels[0] (Name "Level 1"): Waves[0].EnemyWaves[0].EnemyId: no enemy preset "Knife1")"},
        {"a later level, named as the loader names it",
         [](Content& c) {
             // The quotes in the name must appear escaped in the message, as JSON would write
             // them. Grunt is valid, so the error has to point to the second stream,
             // EnemyWaves[1].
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
        // Fresh tables for each case, so that changes don't add up.
        Content content;
        c.change(content);
        engine::LogCapture log;

        EXPECT_EQ(ErrorOf(content), c.message);
        // A missing id is the error itself, not a failed lookup to log.
        EXPECT_TRUE(log.Lines().empty());
    }
}

} // namespace
