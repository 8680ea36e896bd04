/*
 * Checks how a GameSession starts, runs one level and cleans up after itself. Settings builds
 * headless settings on the shipped assets with a data folder inside a temporary folder, and the
 * tests vary the first level or break something before constructing the session. ExpectNothingLeft
 * then looks at the global state a session touches, so it has to run after the session is gone or
 * has failed to start.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

#include "container/Scope.h"
#include "container/ScopeRunner.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/TempFolder.h"
#include "scenes/GameContent.h"
#include "scenes/GameSession.h"
#include "scenes/LevelScenes.h"
#include "support/LevelFixture.h"

namespace Scenes {
namespace {

class GameSessionStart : public ::testing::Test {
protected:
    GameSessionSettings Settings(int firstLevel) const {
        GameSessionSettings settings =
            HeadlessSessionSettings(Tests::Support::LevelFixture::AssetsDir(), DataDir());
        settings.FirstLevel = firstLevel;
        return settings;
    }
    // The path is only put together here and nothing creates the folder, so a test can tell from
    // its existence whether the engine got as far as opening it.
    std::filesystem::path DataDir() const { return _folder / "data"; }

    static void ExpectNothingLeft() {
        EXPECT_TRUE(container::ScopeRunner::LiveScopes().empty());
        EXPECT_TRUE(engine::SceneManager::LoadedScenes().empty());
        EXPECT_FALSE(engine::SceneManager::HasBuilder(CORE_SCENE));
        EXPECT_EQ(RunningLevelScope(), nullptr);
    }

    engine::testing::TempFolder _folder;
};

TEST_F(GameSessionStart, ALevelTheGameDoesNotHaveStopsStartUpBeforeTheEngineOpens) {
    // Levels are numbered from 1 to 6, so these lie outside on both sides. Zero is left out
    // because as a first level it means starting none.
    for (const int level : {-1, 7, 99}) {
        SCOPED_TRACE(level);
        try {
            GameSession session(Settings(level));
            ADD_FAILURE() << "the session started";
        } catch (const UnknownLevelError& error) {
            EXPECT_EQ(error.LevelNumber(), level);
            EXPECT_EQ(error.LevelCount(), 6);
        }
        EXPECT_FALSE(std::filesystem::exists(DataDir())) << "the data folder opens with the engine";
        ExpectNothingLeft();
    }
}

TEST_F(GameSessionStart, StartsTheFirstLevelUnderTheApplicationScopeAndEndsBothInOrder) {
    {
        // The surrounding block ends the session before the final check, which would otherwise
        // find its scopes and scenes still alive.
        GameSession session(Settings(2));
        container::Scope* level = session.LevelScope();
        ASSERT_NE(level, nullptr);
        // The order matters: the application scope comes first, then the level's scope that was
        // started under it.
        EXPECT_EQ(container::ScopeRunner::LiveScopes(),
                  (std::vector<container::Scope*>{&session.ApplicationScope(), level}));
        const auto& runtime = session.ApplicationScope().Resolve<Models::LevelRuntimeModel>();
        // Level 2 is entry 1 of the list, which counts from zero.
        EXPECT_EQ(runtime.SelectedLevel(), &session.Content().Levels.Levels()[1]);
        EXPECT_THROW(session.StartLevel(1), std::logic_error) << "one level at a time";
    }
    ExpectNothingLeft();
}

TEST_F(GameSessionStart, WithoutAFirstLevelNothingRunsUntilALevelIsStarted) {
    GameSession session(Settings(0));
    EXPECT_EQ(session.LevelScope(), nullptr);
    // Zero is accepted as a setting but is no level to start, so here it is refused like 7.
    EXPECT_THROW(session.StartLevel(0), UnknownLevelError);
    EXPECT_THROW(session.StartLevel(7), UnknownLevelError);

    container::Scope& level = session.StartLevel(3);

    EXPECT_EQ(session.LevelScope(), &level);
    EXPECT_EQ(session.ApplicationScope().Resolve<Models::LevelRuntimeModel>().LevelNumber(), 3);
}

TEST_F(GameSessionStart, AStartUpThatFailsHalfWayLeavesNothingBehind) {
    // The second case damages an arena file, so it works on a copy of the assets and leaves the
    // shipped ones alone.
    const std::filesystem::path assets = _folder / "assets";
    std::filesystem::copy(Tests::Support::LevelFixture::AssetsDir(), assets,
                          std::filesystem::copy_options::recursive);
    const struct {
        const char* name;
        std::function<void(GameSessionSettings&)> breakIt;
    } cases[] = {
        {"a data folder that is a file",
         [this](GameSessionSettings&) { std::ofstream(DataDir()) << "not a folder"; }},
        {"a broken arena",
         [&assets](GameSessionSettings& s) {
             s.AssetsDir = assets;
             // A lone brace is not valid JSON. The settings start level 1, so a failure over
             // Level2.json means that start-up reads this arena too.
             std::ofstream(assets / "arenas" / "Level2.json") << "{";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameSessionSettings settings = Settings(1);
        // Drawn offscreen, so there is a renderer to be left open.
        settings.Engine.Display = engine::DisplayMode::HeadlessWithScreenshot;
        // The breakage comes after the settings are built, because it may change them, and before
        // the session, whose constructor must throw.
        c.breakIt(settings);

        EXPECT_ANY_THROW(GameSession session(settings));

        ExpectNothingLeft();
        EXPECT_EQ(engine::Renderer::Backend(), engine::RendererBackend::None);
        // Removes the file that the first case put in the data folder's place; if it stayed, the
        // second case would fail for that reason and not for its arena.
        std::filesystem::remove_all(DataDir());
    }
}

} // namespace
} // namespace Scenes
