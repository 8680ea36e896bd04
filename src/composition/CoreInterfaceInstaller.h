#pragma once

#include <memory>
#include <vector>

#include "ui/level/CoreTutorialReferencesHandler.h"
#include "ui/level/HudNumbersViews.h"
#include "ui/level/LevelHud.h"

namespace container {
class Scope;
}

namespace engine {
class Joystick;
}

namespace Services::Core {
class ILevelPopups;
}

namespace UI::Core {
class JoystickInputHandler;
}

namespace UI::Popups::Core {
class IInstalledPopup;
class LevelPopupsOpener;
class PopupsService;
} // namespace UI::Popups::Core

namespace Installers {

// The level interface's objects placed in the scene.
struct CoreInterfaceInstallerSettings {
    UI::Core::JoystickInputHandler* JoystickHandler = nullptr;
    engine::Joystick* Joystick = nullptr;
    // The level's popups, each of a class of its own, in the order they are bound.
    std::vector<UI::Popups::Core::IInstalledPopup*> Popups;
    Tutorial::Core::CoreTutorialReferencesHandler TutorialReferences;
    // Its widgets are optional: the ones left empty are not constructed.
    UI::Core::LevelHud Hud;
    UI::Core::HudNumbersViews HudNumbers;
};

// Binds the level interface into the level scope, after the level itself: the popups service, the
// interface objects, then the popups. The popups the level opens exist from this installer's
// construction, so the level's systems are handed them before they are bound.
class CoreInterfaceInstaller {
public:
    explicit CoreInterfaceInstaller(const CoreInterfaceInstallerSettings& settings);
    ~CoreInterfaceInstaller();
    CoreInterfaceInstaller(const CoreInterfaceInstaller&) = delete;
    CoreInterfaceInstaller& operator=(const CoreInterfaceInstaller&) = delete;

    // The popups as the level opens them; valid for as long as the scope InstallBindings fills.
    Services::Core::ILevelPopups& LevelPopups() const;
    // Once.
    void InstallBindings(container::Scope& scope);

private:
    void ConstructHud(container::Scope& scope, UI::Popups::Core::PopupsService& popups) const;

    CoreInterfaceInstallerSettings _settings;
    std::unique_ptr<UI::Popups::Core::PopupsService> _popups;
    std::unique_ptr<UI::Popups::Core::LevelPopupsOpener> _opener;
};

} // namespace Installers
