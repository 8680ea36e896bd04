#include "composition/CoreInterfaceInstaller.h"

#include <memory>
#include <stdexcept>
#include <vector>

#include "container/Scope.h"
#include "core/movement/JoystickInputHandler.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/world/DamageModel.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "core/world/PlayerRuntimeDataModel.h"
#include "core/world/UnitsHealthForShowModel.h"
#include "engine/app/Application.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/AnalyticsService.h"
#include "services/audio/AudioService.h"
#include "services/input/JoystickPreferences.h"
#include "services/vibration/VibratorService.h"
#include "ui/level/CoreTutorialService.h"
#include "ui/level/DamageUIManager.h"
#include "ui/level/ExpProgressUI.h"
#include "ui/level/HealthBar.h"
#include "ui/level/LevelProgressUI.h"
#include "ui/level/LosePopup.h"
#include "ui/level/PauseButton.h"
#include "ui/level/PausePopup.h"
#include "ui/level/PauseRequests.h"
#include "ui/level/PickCompanionPopup.h"
#include "ui/level/PlayerHealthUI.h"
#include "ui/level/PlayerHurtUI.h"
#include "ui/level/PopupsService.h"
#include "ui/level/UnitsShowHealthService.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveAlertUI.h"
#include "ui/level/WaveFinishedPopup.h"

namespace Installers {
namespace {

using namespace UI::Popups::Core;

// The single instance of its class, under its class and every popup interface.
template <class T> void BindPopup(container::Scope& scope, T& popup) {
    scope.BindExisting(popup).template As<IPopup>().template As<BasePopup>().template As<BaseStopTimePopup>();
}

} // namespace

void CoreInterfaceInstaller::ConstructHud(container::Scope& scope, PopupsService& popups) const {
    const Scenes::LevelHud& hud = _settings.Hud;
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
    if (settings.LosePopup == nullptr || settings.PickCompanionPopup == nullptr ||
        settings.WaveFinishedPopup == nullptr || settings.PausePopup == nullptr ||
        settings.VictoryPopup == nullptr) {
        throw std::invalid_argument("the level interface installer needs the five level popups");
    }
    const UI::Core::HudNumbersViews& hud = settings.HudNumbers;
    if (hud.DamageViewTemplate == nullptr || hud.DamageRoot == nullptr || hud.HealthBarTemplate == nullptr ||
        hud.HealthBarsRoot == nullptr) {
        throw std::invalid_argument(
            "the level interface installer needs the damage number and health bar views");
    }
}

void CoreInterfaceInstaller::InstallBindings(container::Scope& scope) const {
    auto service = std::make_unique<PopupsService>(
        std::vector<IPopup*>{_settings.PickCompanionPopup, _settings.WaveFinishedPopup, _settings.LosePopup,
                             _settings.PausePopup, _settings.VictoryPopup});
    PopupsService& popups = *service;
    scope.Bind(std::move(service));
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
    joystickPreferences->ApplyTo(*_settings.Joystick);
    Services::JoystickPreferences& stickOptions = *joystickPreferences;
    scope.Bind(std::move(joystickPreferences));
    _settings.JoystickHandler->Construct(*_settings.Joystick,
                                         scope.Resolve<Models::PlayerRuntimeDataModel>());
    scope.BindExisting(*_settings.JoystickHandler);

    _settings.PickCompanionPopup->Construct(popups, scope.Lifetime(),
                                            scope.Resolve<Models::PlayerRuntimeDataModel>());
    _settings.WaveFinishedPopup->Construct(popups, scope.Lifetime(),
                                           scope.Resolve<Models::WavesRuntimeModel>(),
                                           scope.Resolve<Models::LevelRuntimeModel>());
    _settings.LosePopup->Construct(popups, scope.Lifetime(), scope.Resolve<Models::WavesRuntimeModel>(),
                                   scope.Resolve<Models::LevelRuntimeModel>());
    _settings.VictoryPopup->Construct(popups, scope.Lifetime(), scope.Resolve<Models::WavesRuntimeModel>(),
                                      scope.Resolve<Models::LevelRuntimeModel>());
    _settings.PausePopup->Construct(popups, scope.Lifetime());
    _settings.PausePopup->ConstructControls(
        scope.Resolve<Services::AudioService>(), scope.Resolve<Services::Core::VibratorService>(),
        scope.Resolve<Services::Core::IMetaLoader>(), scope.Resolve<Models::LevelRuntimeModel>(),
        scope.Resolve<Services::Analytics::AnalyticsService>());
    _settings.PausePopup->ConstructJoystickOptions(stickOptions, *_settings.Joystick);
    BindPopup(scope, *_settings.PickCompanionPopup);
    BindPopup(scope, *_settings.WaveFinishedPopup);
    BindPopup(scope, *_settings.LosePopup);
    BindPopup(scope, *_settings.PausePopup);
    BindPopup(scope, *_settings.VictoryPopup);
    ConstructHud(scope, popups);
    scope.Bind(std::make_unique<PauseRequests>(scope.Resolve<engine::Application>(), popups));
}

} // namespace Installers
