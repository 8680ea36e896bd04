/*
 * Runs the balance tool for real on a small setup and judges it by its return code and by what it
 * leaves in the output folder. Each test takes the shared settings, changes what it needs, calls
 * RunBalance and, where results are expected, reads balance.json back.
 */
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

#include "BalanceRun.h"
#include "Game.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class BalanceRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and fixture address together keep test processes running side by side out of
        // each other's folders.
        _out =
            fs::temp_directory_path() / ("balance-run-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::remove_all(_out);
    }
    void TearDown() override { fs::remove_all(_out); }

    BalanceSettings Settings() const {
        BalanceSettings settings;
        settings.GameBinary = GAME_BINARY;
        settings.OutDir = _out;
        settings.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
        settings.Seeds = 2;
        settings.Levels = 2;
        settings.Jobs = 2;
        // Short runs: the tool is under test, not the balance.
        settings.Frames = 300;
        return settings;
    }

    // A missing or empty file leaves the text empty, on which parse throws, so the test fails
    // instead of going on without rows.
    nlohmann::json Rows() const {
        std::ifstream in(_out / "balance.json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }

    fs::path _out;
};

TEST_F(BalanceRunTest, MeasuresEachLevelWithAndWithoutTheProgressionsTalents) {
    BalanceSettings settings = Settings();
    settings.Progression = true;
    ASSERT_EQ(RunBalance(settings), 0);

    const nlohmann::json rows = Rows();
    // Checked with ASSERT because indexing a const json array past its end is undefined.
    ASSERT_EQ(rows.size(), 2u);
    for (int level = 1; level <= 2; ++level) {
        const nlohmann::json& row = rows[static_cast<size_t>(level - 1)];
        SCOPED_TRACE(level);
        EXPECT_EQ(row.at("level"), level);
        EXPECT_EQ(row.at("runs"), 2);
        EXPECT_GE(row.at("winRate").get<double>(), 0.0);
        EXPECT_LE(row.at("winRate").get<double>(), 1.0);
        EXPECT_GT(row.at("medianSeconds").get<double>(), 0.0);
        ASSERT_TRUE(row.contains("withTalents"));
        EXPECT_EQ(row.at("withTalents").at("runs"), 2);
    }
    EXPECT_TRUE(fs::exists(_out / "balance.svg"));
    EXPECT_TRUE(fs::exists(_out / "runs" / "progression" / "saves-before-level-2"))
        << "the second level is measured with the session's saves after the first";
}

TEST_F(BalanceRunTest, AGameThatCannotStartIsReportedAsAFailure) {
    BalanceSettings settings = Settings();
    // SetUp has removed the whole folder, so this path cannot exist.
    settings.GameBinary = (_out / "no-such-game").string();
    EXPECT_EQ(RunBalance(settings), EXIT_FAILED);
    const nlohmann::json rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at("runs"), 0) << "no made-up results";
}

TEST_F(BalanceRunTest, AnOutFolderThatIsAFileIsBadInput) {
    // The temporary stream closes at the end of this statement, so the file is in place, where a
    // folder is wanted, before the run starts.
    std::ofstream(_out.string()) << "a file";
    EXPECT_EQ(RunBalance(Settings()), EXIT_BAD_INPUT);
    fs::remove(_out);
}

} // namespace
} // namespace app
