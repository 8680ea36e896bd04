#pragma once

#include "core/world/ILevelPopups.h"

namespace UI::Popups::Core {

class PopupsService;

// Opens the level's popups for the simulation through the level's popup stack.
class LevelPopupsOpener final : public Services::Core::ILevelPopups {
public:
    // `popups` must outlive this opener.
    explicit LevelPopupsOpener(PopupsService& popups) : _popups(popups) {}

    void ShowPickCompanion() override;
    void ShowWaveFinished() override;
    void ShowVictory() override;
    engine::Event<>& ShowLose() override;

private:
    PopupsService& _popups;
};

} // namespace UI::Popups::Core
