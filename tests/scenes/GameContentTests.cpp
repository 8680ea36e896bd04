/*
 * Loads the shipped configuration, which must succeed without a line in the log, and then copies
 * with one field spoiled, which must fail with a message naming the file, the entry and the field.
 * Each test on a copy works in its own temporary folder: Edit spoils a file there, then
 * ErrorOfLoading loads the folder and hands back the message as text.
 */
#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <unistd.h>

#include "data/ConfigError.h"
#include "data/ConfigLoader.h"
#include "engine/core/Log.h"
#include "scenes/GameContent.h"
#include "support/LevelFixture.h"

namespace {

TEST(GameContent, TheShippedContentLoadsAndPassesTheCrossChecks) {
    engine::LogCapture log;

    const Scenes::GameContent content(Tests::Support::LevelFixture::AssetsDir());

    EXPECT_FALSE(content.Levels.Levels().empty());
    EXPECT_TRUE(log.Lines().empty());
}

// A copy of the shipped configuration, removed at the end of the test.
class CopiedContent : public ::testing::Test {
protected:
    void SetUp() override {
        _root = std::filesystem::temp_directory_path() / ("game_content_test_" + std::to_string(getpid()));
        // The process id keeps test processes that run together apart; a folder left by an earlier
        // process with the same id is cleared here.
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        // Without the recursive option this takes the files directly inside config and no
        // subfolders.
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
        // The search goes on behind the inserted text. The replacements used here contain the text
        // they replace, so searching from the same place again would never end.
        for (size_t at = edited.find(from); at != std::string::npos; at = edited.find(from, at + to.size())) {
            edited.replace(at, from.size(), to);
            ++replaced;
        }
        // Without a match the files would stay valid and the test would prove nothing, so this
        // fails before writing.
        ASSERT_GT(replaced, 0u) << from;
        // The temporary stream closes at the end of the statement, so the text is in the file
        // before anything loads it.
        std::ofstream(ConfigFile(name)) << edited;
    }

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
    // Puts Missing in front of each id, so an id Abc becomes MissingAbc. That is why the expected
    // text below has no closing quote after Missing.
    Edit(Data::ConfigLoader::LEVELS_FILE, R"("EnemyId": ")", R"("EnemyId": "Missing)");

    EXPECT_THAT(
        ErrorOfLoading(),
        ::testing::AllOf(
            ::testing::StartsWith(ConfigFile(Data::ConfigLoader::LEVELS_FILE).string() + ": _levels[0] ("),
            ::testing::HasSubstr(R"(: Waves[0].EnemyWaves[0].EnemyId: no enemy preset "Missing)")));
}

TEST_F(CopiedContent, AUnitNamingNoWeaponStopsLoadingWithItsOwnFile) {
    Edit(Data::ConfigLoader::COMPANION_PRESETS_FILE, R"("WeaponId": ")", R"("WeaponId": "Missing)");

    EXPECT_THAT(ErrorOfLoading(),
                ::testing::AllOf(
                    ::testing::StartsWith(ConfigFile(Data::ConfigLoader::COMPANION_PRESETS_FILE).string() +
                                          ": _unitPresets[0] ("),
                    ::testing::HasSubstr(R"(: WeaponId: no weapon preset "Missing)")));
}

} // namespace
