/*
 * Creates one stretched root on the canvas and has each popup's own layout function build its tree
 * below it. The returned struct only points at the popups; the scene's objects own them.
 */
#include "scenes/LevelPopups.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "scenes/UiBuilder.h"
#include "scenes/popups/LosePopupLayout.h"
#include "scenes/popups/PausePopupLayout.h"
#include "scenes/popups/PickCompanionPopupLayout.h"
#include "scenes/popups/VictoryPopupLayout.h"
#include "scenes/popups/WaveFinishedPopupLayout.h"

namespace Scenes {

LevelPopups BuildLevelPopups(UiBuilder& ui, engine::Transform& canvas, const std::filesystem::path& uiDir,
                             const Data::GradeIconsData& gradeIcons, const Data::TalentsData& talents) {
    engine::Transform& root =
        ui.Stretched(POPUPS_ROOT, canvas, {0.0f, 0.0f}, {1.0f, 1.0f}).GetGameObject().GetTransform();
    LevelPopups popups;
    // This popup gets `uiDir` itself, while those after it that use pictures get its "popups"
    // folder. The two tables go in as pointers, not copies.
    popups.PickCompanion = &BuildPickCompanionPopup(ui, root, {uiDir, &gradeIcons, &talents});
    const std::filesystem::path popupPictures = uiDir / "popups";
    popups.WaveFinished = &BuildWaveFinishedPopup(ui, root, popupPictures);
    popups.Lose = &BuildLosePopup(ui, root, popupPictures);
    popups.Pause = &BuildPausePopup(ui, root);
    popups.Victory = &BuildVictoryPopup(ui, root, popupPictures);
    return popups;
}

} // namespace Scenes
