#pragma once

#include <filesystem>
#include <vector>

#include "ui/level/LosePopup.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"

namespace Data {
class GradeIconsData;
class TalentsData;
} // namespace Data

namespace engine {
class Transform;
}

namespace Scenes {

class UiBuilder;

struct LevelPopups {
    UI::Popups::Core::PickCompanionPopup* PickCompanion = nullptr;
    UI::Popups::Core::WaveFinishedPopup* WaveFinished = nullptr;
    UI::Popups::Core::LosePopup* Lose = nullptr;
    UI::Popups::Core::PausePopup* Pause = nullptr;
    UI::Popups::Core::VictoryPopup* Victory = nullptr;

    // Every one, in the order the level binds them.
    std::vector<UI::Popups::Core::IInstalledPopup*> All() const {
        return {PickCompanion, WaveFinished, Lose, Pause, Victory};
    }
};

inline constexpr const char* POPUPS_ROOT = "Popups";

// The level's popups, hidden, under one root named POPUPS_ROOT stretched over `canvas`: each a dimmed
// screen with a panel and a title; the companion pick holds its three offer cards and the squad's strip,
// the wave summary its strip of waves and the reward, the victory screen the reward counting up, the
// others a button that closes them. Each popup's layout is in its own file under scenes/popups. Pictures
// are read from `uiDir`; the pick cards name their stat lines after `talents`. Both tables must outlive
// the popups. Build them after the rest of the level
// interface: the last widgets are drawn on top.
LevelPopups BuildLevelPopups(UiBuilder& ui, engine::Transform& canvas, const std::filesystem::path& uiDir,
                             const Data::GradeIconsData& gradeIcons, const Data::TalentsData& talents);

} // namespace Scenes
