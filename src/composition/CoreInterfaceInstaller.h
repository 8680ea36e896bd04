#pragma once

#include "scenes/LevelHud.h"
#include "ui/level/CoreTutorialReferencesHandler.h"
#include "ui/level/HudNumbersViews.h"

namespace container {
class Scope;
}

namespace engine {
class Joystick;
}

namespace UI::Core {
class JoystickInputHandler;
}

namespace UI::Popups::Core {
class PickCompanionPopup;
class WaveFinishedPopup;
class LosePopup;
class PausePopup;
class PopupsService;
class VictoryPopup;
} // namespace UI::Popups::Core

namespace Installers {

// The level interface's objects placed in the scene.
struct CoreInterfaceInstallerSettings {
    UI::Core::JoystickInputHandler* JoystickHandler = nullptr;
    engine::Joystick* Joystick = nullptr;
    UI::Popups::Core::LosePopup* LosePopup = nullptr;
    UI::Popups::Core::PickCompanionPopup* PickCompanionPopup = nullptr;
    UI::Popups::Core::WaveFinishedPopup* WaveFinishedPopup = nullptr;
    UI::Popups::Core::PausePopup* PausePopup = nullptr;
    UI::Popups::Core::VictoryPopup* VictoryPopup = nullptr;
    Tutorial::Core::CoreTutorialReferencesHandler TutorialReferences;
    // Its widgets are optional: the ones left empty are not constructed.
    Scenes::LevelHud Hud;
    UI::Core::HudNumbersViews HudNumbers;
};

// Binds the level interface into the level scope, after the level itself: the popups service, the
// interface objects, then the popups.
class CoreInterfaceInstaller {
public:
    explicit CoreInterfaceInstaller(const CoreInterfaceInstallerSettings& settings);
    void InstallBindings(container::Scope& scope) const;

private:
    void ConstructHud(container::Scope& scope, UI::Popups::Core::PopupsService& popups) const;

    CoreInterfaceInstallerSettings _settings;
};

} // namespace Installers
