/*
 * Runs the game from start to end as one object: engine state, configuration, engine host,
 * application scope and, if asked, a first level. Start builds these in order of dependency, and
 * TearDown takes them apart with users going before what they use. TearDown serves both the
 * destructor and a failed start, so it has to cope with a session that is only partly built. While
 * running, the Services phase of each frame ticks the registered scopes.
 */
#include "scenes/GameSession.h"

#include <string>
#include <utility>

#include "composition/ProjectInstaller.h"
#include "container/Scope.h"
#include "container/ScopeRunner.h"
#include "data/ConfigLoader.h"
#include "engine/core/Clock.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/Storage.h"
#include "meta/SavedTalents.h"
#include "meta/SceneLoadService.h"
#include "meta/TalentsModel.h"
#include "scenes/GameContent.h"
#include "scenes/LevelScenes.h"
#include "scenes/MetaScene.h"
#include "scenes/StartupScene.h"
#include "services/analytics/AppMetricaRealization.h"
#include "services/audio/AudioClipsStorage.h"
#include "ui/meta/LoadingScreen.h"

namespace Scenes {
namespace {

// Level 9 of 5 reads "there is no level 9 (the game has 5)".
std::string UnknownLevelMessage(int levelNumber, int levelCount) {
    return "there is no level " + std::to_string(levelNumber) + " (the game has " +
           std::to_string(levelCount) + ")";
}

} // namespace

UnknownLevelError::UnknownLevelError(int levelNumber, int levelCount)
    : std::invalid_argument(UnknownLevelMessage(levelNumber, levelCount)), _levelNumber(levelNumber),
      _levelCount(levelCount) {}

GameSession::GameSession(const GameSessionSettings& settings) {
    // The destructor does not run for an object whose constructor throws, so a failed start must
    // be undone here before the error goes on to the caller.
    try {
        Start(settings);
    } catch (...) {
        TearDown();
        throw;
    }
}

GameSessionSettings HeadlessSessionSettings(std::filesystem::path assetsDir, std::filesystem::path dataDir) {
    GameSessionSettings settings;
    settings.AssetsDir = std::move(assetsDir);
    settings.Engine.Display = engine::DisplayMode::Headless;
    settings.Engine.DataDir = std::move(dataDir);
    settings.Engine.SilentAudio = true;
    return settings;
}

GameSession::~GameSession() {
    TearDown();
}

void GameSession::Start(const GameSessionSettings& settings) {
    engine::ResetEngineState(settings.Seed);
    if (settings.WallClock) {
        engine::Clock::SetSource(settings.WallClock);
    }
    // Content first: a bad file or level number stops the run before a window opens.
    _application = Data::ConfigLoader::LoadApplicationConfig(
        settings.AssetsDir / "config" / std::string(Data::ConfigLoader::APPLICATION_FILE));
    _content = std::make_unique<GameContent>(settings.AssetsDir);
    // 0 means starting at the menu; any other value must be within 1 .. LevelCount().
    if (settings.FirstLevel != 0 && (settings.FirstLevel < 1 || settings.FirstLevel > LevelCount())) {
        throw UnknownLevelError(settings.FirstLevel, LevelCount());
    }

    // A copy, since the settings are const and the titles come from the application's
    // configuration.
    engine::EngineSettings engine = settings.Engine;
    engine.Title = _application.Title;
    engine.Organisation = _application.Organisation;
    engine.ApplicationName = _application.Application;
    _host = std::make_unique<engine::EngineHost>(engine);

    UI::Meta::LoadingScreen& loadingScreen = LoadStartupScene();
    _applicationScope = std::make_unique<container::Scope>("application scope");
    _audioClips =
        std::make_unique<Services::AudioClipsStorage>(Services::AudioClipsStorage::Load(settings.SoundsDir));
    // The scene builders go first: the scene flow may start loading as the scope initialises.
    RegisterLevelScenes(*_content, *_applicationScope);
    RegisterMetaScene(*_content, *_applicationScope);
    // The installer is given pointers into this session's members, so those must outlive the
    // scope; TearDown therefore drops the scope before the clips and the content. The comparison
    // with 0 is true when the run begins at the menu.
    Installers::ProjectInstaller({&App(), &_application, &_content->Levels, AnalyticsFile(),
                                  _audioClips.get(), settings.FirstLevel == 0, &loadingScreen})
        .InstallBindings(*_applicationScope);
    // Initialised before it is registered, so no tick reaches a scope that is not ready. _running
    // is set only after registration, which tells TearDown whether there is anything to
    // unregister.
    _applicationScope->Initialize();
    container::ScopeRunner::Register(*_applicationScope);
    _running = true;
    App().AddFrameHandler(engine::FramePhase::Services, [] { container::ScopeRunner::TickAll(); });

    if (settings.FirstLevel != 0) {
        // The menu is skipped, and with it its reading of the bought talents.
        Services::Meta::LoadSavedTalents(_applicationScope->Resolve<Models::TalentsModel>(),
                                         _content->Talents, _application.SavePasswords.Meta);
        StartLevel(settings.FirstLevel);
    }
}

void GameSession::TearDown() {
    // Scene scopes end with their scenes, before the application scope; the builders go too, as they
    // hold the content and the application scope.
    engine::SceneManager::Reset();
    if (_running) {
        container::ScopeRunner::Unregister(*_applicationScope);
        _running = false;
    }
    // The scope disposes in its destructor, which logs a failing hook rather than throwing here.
    _applicationScope.reset();
    // Resetting an empty pointer does nothing, so these lines also suit a start that failed before
    // creating them.
    _audioClips.reset();
    _host.reset();
    _content.reset();
    engine::ResetEngineState();
}

// Level numbers count from 1. Throws UnknownLevelError outside 1 .. LevelCount() and
// std::logic_error while another level runs; both checks come before anything is built.
container::Scope& GameSession::StartLevel(int levelNumber) {
    if (levelNumber < 1 || levelNumber > LevelCount()) {
        throw UnknownLevelError(levelNumber, LevelCount());
    }
    if (LevelScope() != nullptr) {
        throw std::logic_error("level " + std::to_string(levelNumber) + " cannot start while a level runs");
    }
    // The qualifier is needed: inside the class a plain StartLevel would find this method and not
    // the free function.
    container::Scope& level = Scenes::StartLevel(*_content, *_applicationScope, levelNumber);
    auto& sceneLoad = _applicationScope->Resolve<Services::Meta::SceneLoadService>();
    // The level was started directly, so the service is told which scenes are loaded: level 3
    // records the scene at index 2, then CORE_SCENE.
    sceneLoad.RecordLoadedScene(_content->Levels.Levels()[static_cast<size_t>(levelNumber - 1)].SceneName);
    sceneLoad.RecordLoadedScene(CORE_SCENE);
    return level;
}

// Needs _content, so Start may call it only after loading. The cast lets the count be compared
// with signed level numbers.
int GameSession::LevelCount() const {
    return static_cast<int>(_content->Levels.Levels().size());
}

// Null while no level runs, which StartLevel relies on.
container::Scope* GameSession::LevelScope() const {
    return RunningLevelScope();
}

container::Scope* GameSession::MenuScope() const {
    return RunningMenuScope();
}

std::filesystem::path GameSession::AnalyticsFile() const {
    return engine::Storage::PersistentDataPath() /
           std::string(Services::Analytics::AppMetricaRealization::FILE_NAME);
}

} // namespace Scenes
