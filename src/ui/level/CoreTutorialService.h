#pragma once

#include "container/ScopeLifecycle.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/Task.h"
#include "ui/level/CoreTutorialReferencesHandler.h"

namespace Models {
class LevelRuntimeModel;
class PlayerRuntimeDataModel;
class WavesRuntimeModel;
} // namespace Models

namespace UI::Popups::Core {
class PopupsService;
}

namespace Tutorial::Core {

// The hints of the first levels: how to move on levels 1 and 2; on level 1 also stay alive, pick the
// first companion, kill the enemies left and level completed. Each shows once per play, for a few
// seconds of unscaled time (so a popup that stops the game does not hold it up). While a popup is open
// the bubbles are hidden, so a hint never covers one.
class CoreTutorialService final : public container::IInitializable,
                                  public container::ITickable,
                                  public container::IDisposable {
public:
    static constexpr int LAST_LEVEL_WITH_HINTS = 2;
    static constexpr float STAY_ALIVE_WAVE_TIME = 15.0f;
    static constexpr int FIRST_PICK_LEVEL = 2;
    static constexpr float MOVE_SECONDS = 3.0f;
    static constexpr float STAY_ALIVE_SECONDS = 10.0f;
    static constexpr float FIRST_PICK_SECONDS = 5.0f;
    static constexpr float KILL_ENEMIES_SECONDS = 5.0f;
    static constexpr float LEVEL_COMPLETED_SECONDS = 15.0f;

    CoreTutorialService(const CoreTutorialReferencesHandler& refs,
                        const Models::LevelRuntimeModel& levelRuntime,
                        const Models::PlayerRuntimeDataModel& playerRuntime,
                        const Models::WavesRuntimeModel& waves,
                        const UI::Popups::Core::PopupsService* popups = nullptr);

    void Initialize() override;
    void Tick() override;
    // Ends every pending wait; a bubble on screen then stays as it is, its interface being torn down.
    void Dispose() override;

private:
    void ShowBubble(OneTimeTutorialBubble* bubble, float seconds);
    engine::Task<> HideLater(OneTimeTutorialBubble* bubble, float seconds);
    bool LastWaveCleared() const;
    void HideUnderPopups();

    CoreTutorialReferencesHandler _refs;
    const Models::LevelRuntimeModel& _levelRuntimeModel;
    const Models::PlayerRuntimeDataModel& _playerRuntimeModel;
    const Models::WavesRuntimeModel& _wavesRuntimeModel;
    const UI::Popups::Core::PopupsService* _popups;
    engine::CancellationTokenSource _cancellation;
};

} // namespace Tutorial::Core
