/*
 * Polls the level, player and wave models each tick, shows the hint bubbles whose conditions hold,
 * and hides each after a wait. A condition can hold for many ticks; a bubble whose Show returns
 * false starts no new wait. The waits share one cancellation source, which Dispose cancels. Popups
 * hide the bubbles' common root, apart from the waits.
 */
#include "ui/level/CoreTutorialService.h"

#include "core/progression/PlayerExperienceModel.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"
#include "ui/level/OneTimeTutorialBubble.h"
#include "ui/level/PopupsService.h"

namespace Tutorial::Core {

CoreTutorialService::CoreTutorialService(const CoreTutorialReferencesHandler& refs,
                                         const Models::LevelRuntimeModel& levelRuntime,
                                         const Models::PlayerRuntimeDataModel& playerRuntime,
                                         const Models::WavesRuntimeModel& waves,
                                         const UI::Popups::Core::PopupsService* popups)
    : _refs(refs), _levelRuntimeModel(levelRuntime), _playerRuntimeModel(playerRuntime),
      _wavesRuntimeModel(waves), _popups(popups) {}

void CoreTutorialService::Initialize() {
    if (_levelRuntimeModel.LevelNumber() <= LAST_LEVEL_WITH_HINTS) {
        ShowBubble(_refs.MoveTutorial, MOVE_SECONDS);
    }
}

void CoreTutorialService::Tick() {
    // Comes before the level test because the move hint also appears on level 2, where a popup
    // could meet it.
    HideUnderPopups();
    if (_levelRuntimeModel.LevelNumber() != 1) {
        return;
    }
    if (_wavesRuntimeModel.WaveTime >= STAY_ALIVE_WAVE_TIME) {
        ShowBubble(_refs.StayAlive, STAY_ALIVE_SECONDS);
    }
    if (_playerRuntimeModel.ExpModel().Level() == FIRST_PICK_LEVEL) {
        ShowBubble(_refs.FirstPickCompanion, FIRST_PICK_SECONDS);
    }
    if (_wavesRuntimeModel.WaveState == Data::WaveState::FinishThem) {
        ShowBubble(_refs.KillEnemies, KILL_ENEMIES_SECONDS);
    }
    if (LastWaveCleared()) {
        ShowBubble(_refs.LevelCompleted, LEVEL_COMPLETED_SECONDS);
    }
}

void CoreTutorialService::HideUnderPopups() {
    if (_popups != nullptr && _refs.Root != nullptr) {
        // The waits run on while the root is hidden, so a hint can end unseen under a popup.
        const bool shown = !_popups->AnyActive();
        if (_refs.Root->ActiveSelf() != shown) {
            _refs.Root->SetActive(shown);
        }
    }
}

void CoreTutorialService::Dispose() {
    _cancellation.Cancel();
}

void CoreTutorialService::ShowBubble(OneTimeTutorialBubble* bubble, float seconds) {
    if (bubble == nullptr || !bubble->Show()) {
        return;
    }
    // HideLater takes the bubble and the seconds as parameters, which a coroutine copies into its
    // frame, so they outlast the lambda that passed them.
    engine::StartRoutine(_cancellation.Token(),
                         [this, bubble, seconds] { return HideLater(bubble, seconds); });
}

engine::Task<> CoreTutorialService::HideLater(OneTimeTutorialBubble* bubble, float seconds) {
    co_await engine::Delay(seconds, engine::DelayType::Unscaled);
    bubble->Hide();
}

bool CoreTutorialService::LastWaveCleared() const {
    const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
    // With five waves, index 4 gives 5 >= 5 and counts as the last, while index 3 gives 4 and does
    // not. An index of -1 would wrap round to 0 on the addition and so not pass for the last wave
    // of a level that has waves.
    return level != nullptr && _wavesRuntimeModel.WaveState == Data::WaveState::WaitForStartNextWave &&
           static_cast<size_t>(_wavesRuntimeModel.CurrentWaveIndex) + 1 >= level->Waves.size();
}

} // namespace Tutorial::Core
