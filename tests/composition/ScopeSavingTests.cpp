/*
 * Checks which save files are on disk after the application is paused, after it is resumed, and
 * after a level scene ends. Each test drives the running application or SceneManager, then looks
 * for the files by name under the persistent data path. A missing file is as much a result here as
 * an existing one, because each scope must write its own file and no other.
 */
#include <filesystem>
#include <gtest/gtest.h>
#include <string_view>

#include "container/Scope.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "meta/Currencies.h"
#include "persistence/SaveFileNames.h"
#include "scenes/GameSession.h"
#include "scenes/LevelScenes.h"
#include "support/LevelFixture.h"

namespace {

using Tests::Support::LevelFixture;

std::filesystem::path SaveFile(std::string_view name) {
    return engine::Storage::PersistentDataPath() / name;
}

class ScopeSavingTest : public ::testing::Test {
protected:
    LevelFixture _level;
};

TEST_F(ScopeSavingTest, TheTargetFrameRateIsSixtyFromTheApplicationScopeOn) {
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60);
}

TEST_F(ScopeSavingTest,
       GoingToTheBackgroundInALevelWritesTheApplicationAndLevelFilesAndComingBackOnlyReactivates) {
    // Without this check, a file written during start-up would let the test pass even if pausing
    // saved nothing.
    ASSERT_FALSE(std::filesystem::exists(SaveFile(Persistence::PROJECT_SAVE_NAME)));
    _level.Session().App().SetPaused(true);

    EXPECT_TRUE(std::filesystem::exists(SaveFile(Persistence::PROJECT_SAVE_NAME)));
    EXPECT_TRUE(std::filesystem::exists(SaveFile(Persistence::CORE_SAVE_NAME)));
    EXPECT_FALSE(std::filesystem::exists(SaveFile(Persistence::META_SAVE_NAME))) << "no menu is open";

    // With both files removed, their absence after resuming proves that reactivation writes
    // nothing.
    std::filesystem::remove(SaveFile(Persistence::PROJECT_SAVE_NAME));
    std::filesystem::remove(SaveFile(Persistence::CORE_SAVE_NAME));
    const engine::LogCapture log;
    _level.Session().App().SetPaused(false);

    EXPECT_FALSE(std::filesystem::exists(SaveFile(Persistence::PROJECT_SAVE_NAME)));
    EXPECT_FALSE(std::filesystem::exists(SaveFile(Persistence::CORE_SAVE_NAME)));
    EXPECT_TRUE(log.Contains("application activated"));
}

TEST_F(ScopeSavingTest, TheLevelsEndWritesTheLevelFile) {
    engine::SceneManager::UnloadScene(Scenes::CORE_SCENE);

    EXPECT_TRUE(std::filesystem::exists(SaveFile(Persistence::CORE_SAVE_NAME)));
    // The application scope outlives the level, so unloading the level alone must not save it.
    EXPECT_FALSE(std::filesystem::exists(SaveFile(Persistence::PROJECT_SAVE_NAME)));
}

} // namespace
