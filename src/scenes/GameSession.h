#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>

#include "data/ApplicationConfig.h"
#include "engine/app/EngineHost.h"
#include "engine/app/EngineState.h"

namespace container {
class Scope;
}

namespace Services {
class AudioClipsStorage;
}

namespace Scenes {

class GameContent;

struct GameSessionSettings {
    // Holds config/ and arenas/.
    std::filesystem::path AssetsDir;
    // Holds the sixteen clips, "<field>.wav"; a clip missing there is logged and stays silent. Empty: the
    // run has no sounds.
    std::filesystem::path SoundsDir;
    uint32_t Seed = engine::DEFAULT_RANDOM_SEED;
    // The backends to open. Title, Organisation and ApplicationName come from application.json.
    engine::EngineSettings Engine;
    // As the game counts levels, from 1; 0 starts none.
    int FirstLevel = 1;
    // Replaces the wall clock from the start on, before the first reading (replays, recordings); empty
    // for the real one.
    std::function<int64_t()> WallClock;
};

// A run without window or sound card, as tests, benchmarks and measuring tools start it: headless,
// silent, saves and preferences in `dataDir`. Seed and first level keep their defaults.
GameSessionSettings HeadlessSessionSettings(std::filesystem::path assetsDir, std::filesystem::path dataDir);

// A level number the game does not have; raised before the engine opens anything.
class UnknownLevelError : public std::invalid_argument {
public:
    UnknownLevelError(int levelNumber, int levelCount);
    int LevelNumber() const { return _levelNumber; }
    int LevelCount() const { return _levelCount; }

private:
    int _levelNumber;
    int _levelCount;
};

// One run of the game, the only start-up path: resets the engine's process-wide state, reads the
// content, opens the engine, builds the application scope (ticked in the Services phase of every frame),
// registers the level scenes and starts the first level. Tears down in the reverse order, scene scopes
// before the application scope they hang from, also when start-up fails half-way.
class GameSession {
public:
    // Data::ConfigError for bad content, UnknownLevelError for a FirstLevel the game does not have.
    explicit GameSession(const GameSessionSettings& settings);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Loads the level's arena and "CoreScene" and returns the level scope. UnknownLevelError for a
    // number outside [1, LevelCount()]; std::logic_error while a level is running.
    container::Scope& StartLevel(int levelNumber);

    engine::EngineHost& Host() const { return *_host; }
    engine::Application& App() const { return _host->App(); }
    const Data::ApplicationConfig& Application() const { return _application; }
    GameContent& Content() const { return *_content; }
    int LevelCount() const;
    container::Scope& ApplicationScope() const { return *_applicationScope; }
    // The running level's scope, or null.
    container::Scope* LevelScope() const;
    // The open menu's scope, or null.
    container::Scope* MenuScope() const;
    // Where the analytics back end writes: the persistent data folder.
    std::filesystem::path AnalyticsFile() const;

private:
    void Start(const GameSessionSettings& settings);
    void TearDown();

    Data::ApplicationConfig _application;
    std::unique_ptr<GameContent> _content;
    std::unique_ptr<engine::EngineHost> _host;
    std::unique_ptr<Services::AudioClipsStorage> _audioClips;
    std::unique_ptr<container::Scope> _applicationScope;
    bool _running = false;
};

} // namespace Scenes
