#include <SDL.h>
#include <SDL_image.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <set>

#include "Game.h"
#include "support/LevelFixture.h"

namespace app {
namespace {

class HeadlessRun : public ::testing::Test {
protected:
    void SetUp() override {
        _directory = std::filesystem::temp_directory_path() /
                     ("game-run-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                      std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::create_directories(_directory);
    }
    void TearDown() override { std::filesystem::remove_all(_directory); }

    Options HeadlessOptions() const {
        Options options;
        options.Headless = true;
        options.Frames = 120;
        options.Seed = 7;
        options.Autoplay = true;
        options.DataDir = (_directory / "data").string();
        options.AssetsDir = Tests::Support::LevelFixture::AssetsDir().string();
        return options;
    }

    std::filesystem::path _directory;
};

TEST_F(HeadlessRun, WritesAScreenshotOfTheWindowSizeThatShowsMoreThanOneColour) {
    Options options = HeadlessOptions();
    options.Screenshot = (_directory / "shot.png").string();
    ASSERT_EQ(RunGame(options), 0);

    SDL_Surface* loaded = IMG_Load(options.Screenshot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->w, 540);
    EXPECT_EQ(picture->h, 960);
    std::set<uint32_t> colours;
    const auto* pixels = static_cast<const uint32_t*>(picture->pixels);
    for (int i = 0; i < picture->w * picture->h; i += 97) {
        colours.insert(pixels[i]);
    }
    SDL_FreeSurface(picture);
    EXPECT_GT(colours.size(), 3u);
}

TEST_F(HeadlessRun, ReportsTheLevelStateAtTheEnd) {
    Options options = HeadlessOptions();
    options.Report = (_directory / "report.json").string();
    ASSERT_EQ(RunGame(options), 0);

    std::ifstream file(options.Report);
    const nlohmann::json report = nlohmann::json::parse(file);
    EXPECT_EQ(report.at("frames"), 120);
    EXPECT_NEAR(report.at("simulatedSeconds").get<double>(), 2.0, 1e-3);
    EXPECT_EQ(report.at("seed"), 7);
    const int enemies = report.at("enemiesAlive");
    EXPECT_GT(enemies, 0) << "the first wave spawns from its start";
    EXPECT_EQ(report.at("entities"), 3 + 2 * enemies)
        << "player, its weapon, the camera, and each enemy with its weapon";
    const auto& player = report.at("player");
    EXPECT_EQ(player.at("position").size(), 3u);
    EXPECT_GT(player.at("maxHealth").get<double>(), 0.0);
    EXPECT_EQ(player.at("health"), player.at("maxHealth"));
    EXPECT_TRUE(std::filesystem::exists(_directory / "data" / "analytics.jsonl"));
}

TEST_F(HeadlessRun, AnUnknownLevelIsAClearError) {
    Options options = HeadlessOptions();
    options.Level = 99;
    EXPECT_THROW(
        {
            try {
                RunGame(options);
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "there is no level 99 (the game has 3)");
                throw;
            }
        },
        std::invalid_argument);
}

} // namespace
} // namespace app
