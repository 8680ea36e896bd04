/*
 * Maps each popup request of the simulation to one popup type shown on the shared stack.
 */
#include "ui/level/LevelPopupsOpener.h"

#include "ui/level/LosePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PopupsService.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"

namespace UI::Popups::Core {

void LevelPopupsOpener::ShowPickCompanion() {
    _popups.Show<PickCompanionPopup>();
}

void LevelPopupsOpener::ShowWaveFinished() {
    _popups.Show<WaveFinishedPopup>();
}

void LevelPopupsOpener::ShowVictory() {
    _popups.Show<VictoryPopup>();
}

engine::Event<>& LevelPopupsOpener::ShowLose() {
    // The event belongs to the shown popup, so the caller learns from it when the notice closes.
    return _popups.Show<LosePopup>().Closed;
}

} // namespace UI::Popups::Core
