/*
 * Checks the game's configuration as loaded by GameContent. The Shipped tests read the real assets
 * and compare presets, pictures, experience and effect templates with what the game needs from
 * them. The CopiedContent tests copy the config folder to a temporary place, break one thing with
 * Edit and compare the text of the resulting ConfigError. They run in that order: copy, edit,
 * load, with the load reading the edited files from disk.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleEffect.h"
#include "engine/scene/GameObject.h"
#include "scenes/GameContent.h"
#include "scenes/ProgressionTemplates.h"
#include "support/LevelFixture.h"

namespace {

constexpr const char* COMPANION_TYPES[] = {"Knife", "MachineGun", "Rpg", "Famas", "LaserStrike", "Sniper"};

// The content as the game ships it.
class Shipped : public ::testing::Test {
protected:
    // Preset ids are the type followed by the grade, so "Rpg" and 3 look up "Rpg3". A missing
    // preset throws with that id, which lets the tests chain calls on the reference.
    const Data::UnitPreset& Companion(const char* type, int grade) const {
        const Data::UnitPreset* preset = _content.CompanionPresets.GetPreset(type + std::to_string(grade));
        if (preset == nullptr) {
            throw std::logic_error("no preset " + std::string(type) + std::to_string(grade));
        }
        return *preset;
    }

    const Scenes::GameContent _content{Tests::Support::LevelFixture::AssetsDir()};
};

TEST(GameContent, TheShippedContentLoadsAndPassesTheCrossChecks) {
    // The capture has to exist before the content is loaded, so that anything logged while loading
    // is caught and fails the test.
    engine::LogCapture log;

    const Scenes::GameContent content(Tests::Support::LevelFixture::AssetsDir());

    EXPECT_FALSE(content.Levels.Levels().empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Shipped, CompanionsLoseNoStatWithAGradeAndGainDamageAndHealth) {
    for (const char* type : COMPANION_TYPES) {
        SCOPED_TRACE(type);
        const float joiningHealth = Companion(type, 1).Stats[0].Value;
        ASSERT_EQ(Companion(type, 1).Stats[0].Type, Data::StatType::MaxHealth);
        // It heals the player when it joins: a help, not a full heal.
        EXPECT_GE(joiningHealth, 30.0f);
        EXPECT_LE(joiningHealth, 80.0f);
        for (int grade = 2; grade <= 6; ++grade) {
            SCOPED_TRACE(grade);
            // Stats are compared by position with the grade just below, so a type's presets have
            // to list them in the same order at each grade.
            const std::vector<Data::Stat>& lower = Companion(type, grade - 1).Stats;
            const std::vector<Data::Stat>& stats = Companion(type, grade).Stats;
            ASSERT_EQ(stats.size(), lower.size());
            for (size_t i = 0; i < stats.size(); ++i) {
                SCOPED_TRACE(Data::ToString(stats[i].Type));
                switch (stats[i].Type) {
                // A shorter cooldown is the better one, so here the value may fall or stay but not
                // rise. Damage and health must strictly grow, and the remaining stats may stay
                // level.
                case Data::StatType::Cooldown:
                    EXPECT_LE(stats[i].Value, lower[i].Value);
                    break;
                case Data::StatType::Damage:
                case Data::StatType::MaxHealth:
                    EXPECT_GT(stats[i].Value, lower[i].Value);
                    break;
                default:
                    EXPECT_GE(stats[i].Value, lower[i].Value);
                }
            }
        }
    }
}

TEST_F(Shipped, EachCompanionTypeHasOneNameDescriptionIconWeaponAndTemplateOfItsOwn) {
    std::set<std::string> names;
    std::set<std::string> icons;
    std::set<std::string> weapons;
    std::set<const engine::GameObject*> templates;
    for (const char* type : COMPANION_TYPES) {
        SCOPED_TRACE(type);
        const Data::UnitPreset& first = Companion(type, 1);
        EXPECT_FALSE(first.Name.empty());
        EXPECT_FALSE(first.Description.empty());
        // Grades 2 to 6 are held against grade 1, so a companion keeps its name, picture, weapon
        // and template when it is raised.
        for (int grade = 2; grade <= 6; ++grade) {
            const Data::UnitPreset& preset = Companion(type, grade);
            EXPECT_EQ(preset.Name, first.Name);
            EXPECT_EQ(preset.Description, first.Description);
            EXPECT_EQ(preset.Icon, first.Icon);
            EXPECT_EQ(preset.WeaponId, first.WeaponId);
            EXPECT_EQ(preset.Template, first.Template);
        }
        names.insert(first.Name);
        icons.insert(first.Icon);
        weapons.insert(first.WeaponId);
        templates.insert(first.Template);
    }
    // A set drops duplicates: if two of the six types shared a name, it would hold 5 entries and
    // fail. The same goes for the icons, weapons and templates.
    EXPECT_EQ(names.size(), std::size(COMPANION_TYPES));
    EXPECT_EQ(icons.size(), std::size(COMPANION_TYPES));
    EXPECT_EQ(weapons.size(), std::size(COMPANION_TYPES));
    EXPECT_EQ(templates.size(), std::size(COMPANION_TYPES));
}

// The interface draws pictures with SDL_image's SVG rasteriser, which knows no text or filters.
TEST_F(Shipped, EveryPictureTheContentNamesIsAnSvgTheInterfaceCanDraw) {
    std::set<std::string> pictures;
    for (const Data::UnitPreset& preset : _content.CompanionPresets.Presets()) {
        pictures.insert(preset.Icon);
    }
    for (int grade = 1; grade <= _content.GradeIcons.Count(); ++grade) {
        pictures.insert(*_content.GradeIcons.GetIcon(grade));
    }
    // Six companion icons, each shared by a type's grades, and six grade icons make 12 different
    // pictures. The set merges the repeats from the 36 companion presets.
    ASSERT_EQ(pictures.size(), 12u);
    for (const std::string& picture : pictures) {
        SCOPED_TRACE(picture);
        // Picture names carry a subfolder but no extension: "grades/grade6" becomes
        // ui/grades/grade6.svg under the assets folder.
        const std::filesystem::path file = _content.AssetsDir() / "ui" / (picture + ".svg");
        std::ostringstream text;
        text << std::ifstream(file).rdbuf();
        // A file that can't be opened leaves the text empty, so a missing picture already fails
        // here, before SDL is asked to draw it.
        ASSERT_THAT(text.str(), ::testing::HasSubstr("<svg xmlns=\"http://www.w3.org/2000/svg\""));
        EXPECT_THAT(text.str(), ::testing::Not(::testing::HasSubstr("<text")));
        EXPECT_THAT(text.str(), ::testing::Not(::testing::HasSubstr("<filter")));
        SDL_RWops* stream = SDL_RWFromFile(file.string().c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        SDL_Surface* drawn = IMG_LoadSizedSVG_RW(stream, 64, 64);
        // The SVG loader leaves the stream open, so it is closed here, before the assertion that
        // could end the test early.
        SDL_RWclose(stream);
        ASSERT_NE(drawn, nullptr) << IMG_GetError();
        EXPECT_EQ(drawn->w, 64);
        EXPECT_EQ(drawn->h, 64);
        SDL_FreeSurface(drawn);
    }
}

TEST_F(Shipped, EveryEnemyDropsAnOrbWorthSomething) {
    for (const Data::UnitPreset& enemy : _content.EnemyPresets.Presets()) {
        SCOPED_TRACE(enemy.Id);
        // Experience is looked up by the enemy's id, so an enemy without a usable entry in the
        // experience data shows up here under its own id.
        EXPECT_GT(_content.Experience.GetExperience(enemy.Id), 0.0f);
    }
}

TEST_F(Shipped, EveryProgressionEffectIsATemplateWithAParticleEffectOnItsRoot) {
    const Data::MergeVisualSettingsData& visuals = _content.MergeVisuals;
    const std::pair<const char*, const engine::GameObject*> effects[] = {
        {"Grade1MergePortalTemplate", visuals.Grade1MergePortalTemplate},
        {"Grade2MergePortalTemplate", visuals.Grade2MergePortalTemplate},
        {"Grade1AppearFXTemplate", visuals.Grade1AppearFXTemplate},
        {"Grade2AppearFXTemplate", visuals.Grade2AppearFXTemplate},
        {"Grade3AppearFXTemplate", visuals.Grade3AppearFXTemplate},
        {"the level-up ring", _content.Templates.Find(Scenes::PLAYER_LEVEL_UP_RING_TEMPLATE)},
    };
    // The templates are compared by address, so two fields that name the same template would leave
    // fewer entries than there are effects.
    std::set<const engine::GameObject*> distinct;
    for (const auto& [name, effect] : effects) {
        SCOPED_TRACE(name);
        ASSERT_NE(effect, nullptr);
        EXPECT_NE(effect->GetComponent<engine::ParticleEffect>(), nullptr);
        distinct.insert(effect);
    }
    EXPECT_EQ(distinct.size(), std::size(effects));
    EXPECT_NE(_content.Templates.Find(Scenes::EXPERIENCE_ORB_TEMPLATE), nullptr);
}

// A copy of the shipped configuration, removed at the end of the test.
class CopiedContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at the same time out of
        // each other's files.
        _root = std::filesystem::temp_directory_path() / ("game_content_test_" + std::to_string(getpid()));
        // An earlier process with the same id may have ended before its TearDown, so leftovers are
        // cleared before the copy.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        std::filesystem::copy(Tests::Support::LevelFixture::AssetsDir() / "config", _root / "config");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    std::filesystem::path ConfigFile(std::string_view name) const { return _root / "config" / name; }

    // Replaces every `from` in the copied file.
    void Edit(std::string_view name, const std::string& from, const std::string& to) const {
        std::ostringstream text;
        text << std::ifstream(ConfigFile(name)).rdbuf();
        std::string edited = text.str();
        size_t replaced = 0;
        // The search goes on after the inserted text. Some replacements contain what they replace,
        // such as "EnemyId": " becoming "EnemyId": "Missing; searching again from the same place
        // would find it without end.
        for (size_t at = edited.find(from); at != std::string::npos; at = edited.find(from, at + to.size())) {
            edited.replace(at, from.size(), to);
            ++replaced;
        }
        // A pattern that no longer occurs in the shipped file fails here with its text, rather
        // than leaving the file unbroken and the test checking nothing.
        ASSERT_GT(replaced, 0u) << from;
        std::ofstream(ConfigFile(name)) << edited;
    }

    // Turns the outcome into text for the matchers. A load that succeeds gives "no error", which
    // matches none of the expected messages, while exceptions other than ConfigError go on to the
    // test.
    std::string ErrorOfLoading() const {
        try {
            const Scenes::GameContent content(_root);
        } catch (const Data::ConfigError& error) {
            return error.what();
        }
        return "no error";
    }

    std::filesystem::path _root;
};

TEST_F(CopiedContent, AStreamNamingNoEnemyStopsLoadingWithTheLevelsFileAndTheField) {
    // The pattern stops after the opening quote, so the replacement puts Missing in front of each
    // id: "Runner" would become "MissingRunner". With all the references broken, the error has to
    // name the first level, wave and stream.
    Edit(Data::ConfigLoader::LEVELS_FILE, R"("EnemyId": ")", R"("EnemyId": "Missing)");

    EXPECT_THAT(
        ErrorOfLoading(),
        ::testing::AllOf(
            ::testing::StartsWith(ConfigFile(Data::ConfigLoader::LEVELS_FILE).string() + ": _levels[0] ("),
            ::testing::HasSubstr(R"(: Waves[0].EnemyWaves[0].EnemyId: no enemy preset "Missing)")));
}

TEST_F(CopiedContent, AUnitNamingNoWeaponStopsLoadingWithItsOwnFile) {
    // The same prefix trick breaks the weapon ids of the companion presets, and the error must
    // point to the first preset in that file.
    Edit(Data::ConfigLoader::COMPANION_PRESETS_FILE, R"("WeaponId": ")", R"("WeaponId": "Missing)");

    EXPECT_THAT(ErrorOfLoading(),
                ::testing::AllOf(
                    ::testing::StartsWith(ConfigFile(Data::ConfigLoader::COMPANION_PRESETS_FILE).string() +
                                          ": _unitPresets[0] ("),
                    ::testing::HasSubstr(R"(: WeaponId: no weapon preset "Missing)")));
}

TEST_F(CopiedContent, ProgressionContentThatTheGameCannotUseStopsLoadingWithItsFileAndPlace) {
    struct Case {
        std::string_view File;
        std::string From;
        std::string To;
        std::string Message;
    };
    // Each case makes one edit and gives the message expected after the file's path. The first
    // changes only the case of a letter, so ids are matched case-sensitively; the third adds a
    // seventh grade picture where six are expected.
    const Case cases[] = {
        {Data::ConfigLoader::COMPANION_PRESETS_FILE, R"("Id": "LaserStrike4")", R"("Id": "Laserstrike4")",
         R"(: _unitPresets: no preset "LaserStrike4", which companions of type LaserStrike at grade 4 are made from)"},
        {Data::ConfigLoader::EXPERIENCE_FILE, R"("UnitId": "Runner")", R"("UnitId": "Runer")",
         R"(: _data[1] (UnitId "Runer"): UnitId: no enemy preset "Runer")"},
        {Data::ConfigLoader::GRADE_ICONS_FILE, R"("grades/grade6")", R"("grades/grade6", "grades/grade7")",
         ": _icons: 7 pictures; expected one per companion grade, 6"},
        {Data::ConfigLoader::MERGE_VISUALS_FILE, R"("Grade1AppearFX")", R"("Grade1Appear")",
         R"(: Grade1AppearFXTemplate: unknown template "Grade1Appear")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Message);
        // The config folder is copied afresh for each case, so an earlier edit can't be the one
        // that stops the load.
        std::filesystem::remove_all(_root / "config");
        std::filesystem::copy(Tests::Support::LevelFixture::AssetsDir() / "config", _root / "config");
        Edit(c.File, c.From, c.To);

        // The whole message is compared, so file, place and reason must all be right.
        EXPECT_EQ(ErrorOfLoading(), ConfigFile(c.File).string() + c.Message);
    }
}

} // namespace
