/*
 * Tests the reading of aura presets and the lookup by id. The parsing tests feed JSON built from
 * the constants, often altered by Replace, through a resolver that knows a single template, then
 * look at the presets or at the ConfigError text. A lookup of an id that no preset has must log an
 * error and give null. The last test loads the shipped file with the real templates and expects
 * both auras to be there.
 */
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

#include "data/AuraPresetData.h"
#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/core/Log.h"
#include "engine/scene/ObjectContainer.h"
#include "scenes/AuraTemplates.h"
#include "scenes/UnitTemplates.h"

namespace {

using Data::ConfigLoader;

const std::string SQUAD_AURA =
    R"({"Id": "CompanionDamageIncreaseAura", "Template": "Disc", "BaseRadius": 4.5})";
const std::string ENEMY_AURA = R"({"Id": "DamageIncreaseAura", "Template": "Disc", "BaseRadius": 3})";
const std::string AURA_PRESETS = R"({"_auraPresets": [)" + SQUAD_AURA + ", " + ENEMY_AURA + "]}";

// One template, "Disc".
class AuraPresetsLoaderTest : public ::testing::Test {
protected:
    // The lambda holds this and hands out the address of the fixture's prefab, so neither the
    // resolver nor the presets' Template pointers are valid beyond the fixture.
    Data::TemplateResolver Resolver() const {
        return [this](std::string_view name) -> const engine::GameObject* {
            return name == "Disc" ? &_disc.Root() : nullptr;
        };
    }

    // Success is turned into a text too, so accepted and refused inputs can be checked with the
    // same comparison.
    std::string ErrorOf(const std::string& text) const {
        try {
            ConfigLoader::ParseAuraPresets(text, "auras.json", Resolver());
        } catch (const Data::ConfigError& error) {
            return error.what();
        }
        return "no error";
    }

    engine::Prefab _disc{"Disc"};
};

// Changes the first match only. A pattern that isn't found records a failure, since the unchanged
// text would otherwise go on to test something else than the case says.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    if (at == std::string::npos) {
        ADD_FAILURE() << "'" << from << "' is not in the text";
        return text;
    }
    return text.replace(at, from.size(), to);
}

TEST_F(AuraPresetsLoaderTest, ReadsEveryFieldInListOrder) {
    const Data::AuraPresetData presets =
        ConfigLoader::ParseAuraPresets(AURA_PRESETS, "auras.json", Resolver());

    ASSERT_EQ(presets.Presets().size(), 2u);
    const Data::AuraPreset* squad = presets.GetPreset(Data::COMPANION_DAMAGE_INCREASE_AURA_ID);
    // The lookup must return the address of the stored element, which also proves that the list
    // keeps the order of the file.
    ASSERT_EQ(squad, &presets.Presets()[0]);
    EXPECT_EQ(squad->Template, &_disc.Root());
    EXPECT_EQ(squad->BaseRadius, 4.5f);
    EXPECT_EQ(presets.GetPreset(Data::DAMAGE_INCREASE_AURA_ID)->BaseRadius, 3.0f);
}

TEST_F(AuraPresetsLoaderTest, AnIdNoPresetHasLogsAndGivesNone) {
    const Data::AuraPresetData presets =
        ConfigLoader::ParseAuraPresets(AURA_PRESETS, "auras.json", Resolver());
    // Capturing starts after the parse, so the error found below comes from the lookup.
    engine::LogCapture log;

    EXPECT_EQ(presets.GetPreset("FireAura"), nullptr);
    EXPECT_TRUE(log.ContainsError("Preset is not set. Id: [FireAura]"));
}

TEST_F(AuraPresetsLoaderTest, BadPresetsNameTheFileTheRecordAndTheField) {
    const std::string squad = R"(auras.json: _auraPresets[0] (Id "CompanionDamageIncreaseAura"): )";
    struct Case {
        const char* name;
        std::string text;
        std::string message;
    };
    // Messages are compared whole. The radius must be above 0 and may be 50 at most, so 50.5 is
    // refused. When an id is used twice, the error is placed at the second record and names the
    // first as its holder.
    const Case cases[] = {
        {"no table", "{}", "auras.json: _auraPresets: missing required field"},
        {"a radius of 0 covers nothing", Replace(AURA_PRESETS, "4.5", "0"),
         squad + "BaseRadius: expected a number greater than 0 and at most 50, got 0"},
        {"a negative radius", Replace(AURA_PRESETS, "4.5", "-2"),
         squad + "BaseRadius: expected a number greater than 0 and at most 50, got -2"},
        {"wider than any arena", Replace(AURA_PRESETS, "4.5", "50.5"),
         squad + "BaseRadius: expected a number greater than 0 and at most 50, got 50.5"},
        {"a radius as text", Replace(AURA_PRESETS, "4.5", R"("4.5")"),
         squad + R"(BaseRadius: expected a number, got "4.5")"},
        {"no radius", Replace(AURA_PRESETS, R"(, "BaseRadius": 4.5)", ""),
         squad + "BaseRadius: missing required field"},
        {"an unknown template",
         Replace(AURA_PRESETS, R"("Template": "Disc", "BaseRadius": 4.5)",
                 R"("Template": "Ring", "BaseRadius": 4.5)"),
         squad + R"(Template: unknown template "Ring")"},
        {"no template",
         Replace(AURA_PRESETS, R"("Template": "Disc", "BaseRadius": 4.5)", R"("BaseRadius": 4.5)"),
         squad + "Template: missing required field"},
        {"a misspelt field",
         Replace(AURA_PRESETS, R"("BaseRadius": 4.5)", R"("BaseRadius": 4.5, "Radius": 6)"),
         squad + "Radius: unknown field; expected one of Id, Template, BaseRadius"},
        {"an id used twice", R"({"_auraPresets": [)" + SQUAD_AURA + ", " + SQUAD_AURA + "]}",
         R"(auras.json: _auraPresets[1] (Id "CompanionDamageIncreaseAura"): Id: )"
         R"("CompanionDamageIncreaseAura" is already used by _auraPresets[0])"},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.text), c.message);
    }
}

TEST_F(AuraPresetsLoaderTest, TheEdgesOfTheRadiusLoad) {
    // The lower bound is exclusive and the upper one inclusive: 0 fails in the test above, but a
    // small positive radius loads, and so does 50 itself.
    for (const char* radius : {"0.001", "50"}) {
        EXPECT_EQ(ErrorOf(Replace(AURA_PRESETS, "4.5", radius)), "no error") << radius;
    }
}

// GAME_ASSETS takes precedence as the assets folder. Without it the folder is found from the path
// of this source file, two levels up.
std::filesystem::path ConfigDirectory() {
    const char* assets = std::getenv("GAME_ASSETS");
    const std::filesystem::path root = assets != nullptr
                                           ? std::filesystem::path(assets)
                                           : std::filesystem::path(__FILE__).parent_path() / "../../assets";
    return root / "config";
}

TEST(ShippedAuraPresets, BothRequestedAurasExistWithTheirOwnTemplates) {
    // Declared before the presets and so destroyed after them, because their Template pointers
    // come from its resolver.
    const Scenes::UnitTemplates templates;
    engine::LogCapture log;

    const Data::AuraPresetData presets = ConfigLoader::LoadAuraPresets(
        ConfigDirectory() / ConfigLoader::AURA_PRESETS_FILE, templates.Resolver());

    const Data::AuraPreset* squad = presets.GetPreset(Data::COMPANION_DAMAGE_INCREASE_AURA_ID);
    const Data::AuraPreset* enemy = presets.GetPreset(Data::DAMAGE_INCREASE_AURA_ID);
    ASSERT_NE(squad, nullptr);
    ASSERT_NE(enemy, nullptr);
    // Two names swapped in the shipped file would still load without an error; comparing addresses
    // shows that each id has the template meant for it.
    EXPECT_EQ(squad->Template, templates.Find(Scenes::SQUAD_DAMAGE_AURA));
    EXPECT_EQ(enemy->Template, templates.Find(Scenes::ENEMY_DAMAGE_AURA));
    EXPECT_TRUE(log.Lines().empty());
}

} // namespace
