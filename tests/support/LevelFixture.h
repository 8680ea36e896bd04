#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <memory>

#include "engine/storage/TempFolder.h"

namespace container {
class Scope;
}

namespace ecs {
class World;
}

namespace engine {
class Joystick;
class ScriptedInputSource;
} // namespace engine

namespace Data {
struct LevelConfig;
}

namespace Models {
class EcsRuntimeModel;
}

namespace Services::Core {
class StatsService;
}

namespace Scenes {
class GameContent;
class GameSession;
} // namespace Scenes

namespace Tests::Support {

struct LevelSettings {
    // As the game counts levels: the first is 1.
    int LevelNumber = 1;
    uint32_t Seed = 12345;
    // Every companion offer is answered at once with its first entry, so a test that plays on does not
    // stall under the pick popup; tests of the offers turn it off.
    bool AnswerPicks = true;
};

// A level started the way the game starts one (a Scenes::GameSession), from the repository's assets,
// run headless through the engine's real frame order. The engine's process-wide state is reset first and
// torn down again at the end, so fixtures may follow each other in one process. Saves and analytics go
// to a fresh temporary folder.
class LevelFixture {
public:
    static constexpr float FRAME = 1.0f / 60.0f;

    explicit LevelFixture(LevelSettings settings = {});
    ~LevelFixture();
    LevelFixture(const LevelFixture&) = delete;
    LevelFixture& operator=(const LevelFixture&) = delete;

    // GAME_ASSETS when set (ctest sets it), else the repository's assets folder.
    static std::filesystem::path AssetsDir();

    void StepFrames(int count, float seconds = FRAME);
    // Taps card `card` (0 to 2) of the companion offer on screen and runs the frame of the press (the
    // release comes with the next frame). False when no offer is on screen or the entry is empty.
    bool AnswerPick(int card = 0);
    bool PickPopupShown() const;

    // A finger holds the on-screen joystick at `direction` (length at most 1) from the next frame on;
    // zero lifts it.
    void SetJoystick(const glm::vec2& direction);
    // For scripts beyond one finger on the joystick.
    engine::ScriptedInputSource& Input() const { return *_input; }
    engine::Joystick& Joystick() const;

    Scenes::GameSession& Session() const { return *_session; }
    container::Scope& ApplicationScope() const;
    container::Scope& LevelScope() const { return *_levelScope; }
    ecs::World& World() const;
    Services::Core::StatsService& Stats() const;
    Models::EcsRuntimeModel& RuntimeModel() const;
    // Throws std::logic_error once the player's unit is gone.
    int PlayerEntity() const;

    const Scenes::GameContent& Content() const;
    const Data::LevelConfig& Level() const { return *_level; }
    std::filesystem::path AnalyticsFile() const;

    // Starts of `clip` among the latest sounds the silent audio device heard (it keeps the last
    // thousand or so), and forgetting them.
    int SoundPlays(std::string_view clip) const;
    void ForgetSounds() const;

private:
    engine::testing::TempFolder _folder;
    std::unique_ptr<Scenes::GameSession> _session;
    engine::ScriptedInputSource* _input = nullptr;
    container::Scope* _levelScope = nullptr;
    const Data::LevelConfig* _level = nullptr;
    bool _fingerDown = false;
    bool _answerPicks = true;
};

} // namespace Tests::Support
