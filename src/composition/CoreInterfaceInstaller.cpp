/*
 * Checks the level interface's scene objects, then builds their services and binds both into the
 * level scope. The constructor makes the popups service and an opener on top of it, and the
 * installer owns the pair until InstallBindings moves them into the scope. LevelPopups therefore
 * works only between those two steps. The level's models are resolved from the scope and not made
 * here, so they have to be bound before InstallBindings runs.
 */
#include "composition/CoreInterfaceInstaller.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <vector>

#include "container/Scope.h"
#include "core/movement/JoystickInputHandler.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/DamageModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "engine/app/Application.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "services/input/JoystickPreferences.h"
#include "ui/level/CoreTutorialService.h"
#include "ui/level/DamageUIManager.h"
#include "ui/level/ExpProgressUI.h"
#include "ui/level/HealthBar.h"
#include "ui/level/IInstalledPopup.h"
#include "ui/level/LevelPopupsOpener.h"
#include "ui/level/LevelProgressUI.h"
#include "ui/level/PauseButton.h"
#include "ui/level/PauseRequests.h"
#include "ui/level/PlayerHealthUI.h"
#include "ui/level/PlayerHurtUI.h"
#include "ui/level/PopupsService.h"
#include "ui/level/UnitsShowHealthService.h"
#include "ui/level/WaveAlertUI.h"

namespace Installers {

using namespace UI::Popups::Core;

namespace {

// Keeps the order of the settings list. Each element is dereferenced untested, so the constructor
// rejects null entries before calling this.
std::vector<IPopup*> PopupsOf(const std::vector<IInstalledPopup*>& installed) {
    std::vector<IPopup*> popups;
    for (IInstalledPopup* popup : installed) {
        popups.push_back(&popup->Popup());
    }
    return popups;
}

} // namespace

// Each widget is tested on its own, so a scene may carry any subset of them. An absent widget also
// skips its lookups: with only Pause set, no model is resolved here.
void CoreInterfaceInstaller::ConstructHud(container::Scope& scope, PopupsService& popups) const {
    const UI::Core::LevelHud& hud = _settings.Hud;
    if (hud.ExpProgress != nullptr) {
        hud.ExpProgress->Construct(scope.Resolve<Models::PlayerRuntimeDataModel>(), scope.Lifetime());
    }
    if (hud.LevelProgress != nullptr) {
        hud.LevelProgress->Construct(scope.Resolve<Models::LevelRuntimeModel>(),
                                     scope.Resolve<Models::WavesRuntimeModel>(),
                                     scope.Resolve<Models::EcsRuntimeModel>());
    }
    if (hud.PlayerHealth != nullptr) {
        hud.PlayerHealth->Construct(scope.Resolve<Models::UnitsHealthForShowModel>());
    }
    if (hud.PlayerHurt != nullptr) {
        hud.PlayerHurt->Construct(scope.Resolve<Models::UnitsHealthForShowModel>());
    }
    if (hud.WaveAlert != nullptr) {
        hud.WaveAlert->Construct(scope.Resolve<Models::WavesRuntimeModel>(), scope.Lifetime());
    }
    if (hud.Pause != nullptr) {
        hud.Pause->Construct(popups);
    }
}

CoreInterfaceInstaller::CoreInterfaceInstaller(const CoreInterfaceInstallerSettings& settings)
    : _settings(settings) {
    if (settings.JoystickHandler == nullptr || settings.Joystick == nullptr) {
        throw std::invalid_argument("the level interface installer needs the joystick and its handler");
    }
    // An empty list is refused as well as one with a gap: {first, nullptr} throws because the
    // search stops at the second entry. Both PopupsOf and the install loop rely on this.
    if (settings.Popups.empty() ||
        std::find(settings.Popups.begin(), settings.Popups.end(), nullptr) != settings.Popups.end()) {
        throw std::invalid_argument(
            "the level interface installer needs the level popups, none of them null");
    }
    const UI::Core::HudNumbersViews& hud = settings.HudNumbers;
    // InstallBindings dereferences these four without another test. The widgets in Hud are left
    // out of the check because ConstructHud skips the null ones.
    if (hud.DamageViewTemplate == nullptr || hud.DamageRoot == nullptr || hud.HealthBarTemplate == nullptr ||
        hud.HealthBarsRoot == nullptr) {
        throw std::invalid_argument(
            "the level interface installer needs the damage number and health bar views");
    }
    // The opener is built from the service, so the service comes first. Both live on the heap, so
    // their addresses stay the same when ownership later moves to the scope.
    _popups = std::make_unique<PopupsService>(PopupsOf(settings.Popups));
    _opener = std::make_unique<LevelPopupsOpener>(*_popups);
}

// Defined here because the unique_ptr members need the complete popup types to delete them, and
// the header only declares those types.
CoreInterfaceInstaller::~CoreInterfaceInstaller() = default;

Services::Core::ILevelPopups& CoreInterfaceInstaller::LevelPopups() const {
    // The pointer is empty once InstallBindings has moved it out. A reference obtained earlier
    // still points at the same object, now owned by the scope.
    if (_opener == nullptr) {
        throw std::logic_error("the level popups were handed to their scope already");
    }
    return *_opener;
}

void CoreInterfaceInstaller::InstallBindings(container::Scope& scope) {
    // A moved-from unique_ptr is null, so this member doubles as the installed flag. The test
    // precedes every binding, so a second call throws without touching the scope.
    if (_popups == nullptr) {
        throw std::logic_error("the level interface is installed once");
    }
    // Taken before the move below, which empties the member; the tutorial, the popups, the HUD and
    // the pause requests all use this reference.
    PopupsService& popups = *_popups;
    scope.Bind(std::move(_popups));
    scope.Bind(std::move(_opener)).As<Services::Core::ILevelPopups>();
    const UI::Core::HudNumbersViews& hud = _settings.HudNumbers;
    scope.Bind(std::make_unique<UI::Core::DamageUIManager>(scope.Resolve<Models::DamageModel>(),
                                                           *hud.DamageViewTemplate, *hud.DamageRoot));
    scope.Bind(std::make_unique<UI::Core::UnitsShowHealthService>(
        scope.Resolve<Models::UnitsHealthForShowModel>(), *hud.HealthBarTemplate, *hud.HealthBarsRoot));
    scope.Bind(std::make_unique<Tutorial::Core::CoreTutorialService>(
        _settings.TutorialReferences, scope.Resolve<Models::LevelRuntimeModel>(),
        scope.Resolve<Models::PlayerRuntimeDataModel>(), scope.Resolve<Models::WavesRuntimeModel>(),
        &popups));

    auto joystickPreferences =
        std::make_unique<Services::JoystickPreferences>(engine::Storage::Preferences());
    // The preferences reach the joystick before its handler is constructed with it, and before the
    // local pointer is given away in the next statement.
    joystickPreferences->ApplyTo(*_settings.Joystick);
    scope.Bind(std::move(joystickPreferences));
    _settings.JoystickHandler->Construct(*_settings.Joystick,
                                         scope.Resolve<Models::PlayerRuntimeDataModel>());
    scope.BindExisting(*_settings.JoystickHandler);
    scope.BindExisting(*_settings.Joystick);

    // By now the popups service, the number views, the tutorial and the joystick are bound, so a
    // popup can find them in the scope it is given.
    for (IInstalledPopup* popup : _settings.Popups) {
        popup->Install(scope, popups);
    }
    ConstructHud(scope, popups);
    scope.Bind(std::make_unique<PauseRequests>(scope.Resolve<engine::Application>(), popups));
}

} // namespace Installers
