/*
 * Runs the pause menu's switches and its exit path. The views must be set before either construct
 * step, because Wire subscribes only to buttons that are present at that moment and records each
 * token for OnDestroy. A switch handler changes the value in its service, then ShowSwitches
 * redraws the switches from the services, so the popup keeps no copy of a setting. Leaving goes
 * through the exit confirmation to OnLeave, which starts the load and reports the loss.
 */
#include "ui/level/PausePopup.h"

#include "container/Scope.h"
#include "core/waves/IMetaLoader.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Text.h"
#include "services/analytics/AnalyticsService.h"
#include "services/audio/AudioService.h"
#include "services/input/JoystickPreferences.h"
#include "services/vibration/VibratorService.h"
#include "ui/level/BindPopup.h"

namespace UI::Popups::Core {
namespace {

void ShowState(const PausePopup::Switch& view, bool on) {
    if (view.On != nullptr) {
        view.On->SetActive(on);
    }
    if (view.Off != nullptr) {
        view.Off->SetActive(!on);
    }
}

} // namespace

void PausePopup::Install(container::Scope& levelScope, const PopupsService& popups) {
    Construct(popups, levelScope.Lifetime());
    ConstructControls(
        levelScope.Resolve<Services::AudioService>(), levelScope.Resolve<Services::Core::VibratorService>(),
        levelScope.Resolve<Services::Core::IMetaLoader>(), levelScope.Resolve<Models::LevelRuntimeModel>(),
        levelScope.Resolve<Services::Analytics::AnalyticsService>());
    ConstructJoystickOptions(levelScope.Resolve<Services::JoystickPreferences>(),
                             levelScope.Resolve<engine::Joystick>());
    // Binding comes last, so the scope receives a popup whose controls are already wired.
    BindPopup(levelScope, *this);
}

void PausePopup::ConstructControls(Services::AudioService& audio, Services::Core::VibratorService& vibrator,
                                   Services::Core::IMetaLoader& sceneLoad,
                                   const Models::LevelRuntimeModel& levelRuntime,
                                   Services::Analytics::AnalyticsService& analytics) {
    _audio = &audio;
    _vibrator = &vibrator;
    _sceneLoad = &sceneLoad;
    _levelRuntime = &levelRuntime;
    _analytics = &analytics;
    // Wire adds a subscription on every call, so a second run on the same views would flip a
    // switch twice per click and leave it unchanged.
    Wire(_views.Music.Button, &PausePopup::OnMusic);
    Wire(_views.Sound.Button, &PausePopup::OnSound);
    Wire(_views.Vibration.Button, &PausePopup::OnVibration);
    Wire(_views.ShowExit, &PausePopup::OnShowExit);
    Wire(_views.BackFromExit, &PausePopup::OnBackFromExit);
    Wire(_views.Leave, &PausePopup::OnLeave);
    ShowSwitches();
}

void PausePopup::ConstructJoystickOptions(Services::JoystickPreferences& preferences,
                                          engine::Joystick& joystick) {
    _joystickPreferences = &preferences;
    _joystick = &joystick;
    Wire(_views.LeftHanded.Button, &PausePopup::OnLeftHanded);
    Wire(_views.DeadZone, &PausePopup::OnDeadZone);
    // When ConstructControls ran first, its redraw skipped these controls, as the preferences were
    // still null.
    ShowSwitches();
}

void PausePopup::Update() {
    // The request stays pending until SetFocus returns true, so it is retried each frame; with no
    // close button it is dropped, as there is nothing to wait for.
    if (_focusResume && (CloseButton() == nullptr || engine::FocusNavigator::SetFocus(CloseButton()))) {
        _focusResume = false;
    }
}

void PausePopup::OnDisable() {
    // A request not yet met must not take the focus the next time the popup opens.
    _focusResume = false;
    BaseStopTimePopup::OnDisable();
}

void PausePopup::OnDestroy() {
    // The handlers capture this popup, so they have to be off the buttons before it goes.
    for (const auto& [button, token] : _subscriptions) {
        button->OnClick.Remove(token);
    }
    _subscriptions.clear();
    BaseStopTimePopup::OnDestroy();
}

void PausePopup::UpdateView() {
    ShowSwitches();
    // A refreshed view starts without the confirmation, even if it was left open.
    if (_views.ExitPopup != nullptr) {
        _views.ExitPopup->SetActive(false);
    }
}

void PausePopup::Wire(engine::Button* button, void (PausePopup::*handler)()) {
    if (button != nullptr) {
        _subscriptions.emplace_back(button, button->OnClick.Add([this, handler] { (this->*handler)(); }));
    }
}

void PausePopup::OnMusic() {
    _audio->SetMusicActive(!_audio->MusicActive());
    ShowSwitches();
}

void PausePopup::OnSound() {
    _audio->SetSoundsActive(!_audio->SoundsActive());
    ShowSwitches();
}

void PausePopup::OnVibration() {
    _vibrator->SetVibratorActive(!_vibrator->VibratorActive());
    ShowSwitches();
}

void PausePopup::OnShowExit() {
    if (_views.ExitPopup != nullptr) {
        _views.ExitPopup->SetActive(true);
    }
}

void PausePopup::OnBackFromExit() {
    if (_views.ExitPopup != nullptr) {
        _views.ExitPopup->SetActive(false);
    }
}

// The level stays frozen while the loading screen comes up (the scene flow's wait runs on unscaled
// time); the clock runs again once the level's popups are gone. No reward is paid.
void PausePopup::OnLeave() {
    if (_left) {
        return;
    }
    // Set before the load begins, so a click arriving during LoadMeta already returns early.
    _left = true;
    if (_views.Leave != nullptr) {
        _views.Leave->SetInteractable(false);
    }
    _sceneLoad->LoadMeta();
    const Data::LevelConfig* level = _levelRuntime->SelectedLevel();
    // With no level selected the loss is reported under an empty name.
    _analytics->TrackLevelLose(level == nullptr ? "" : level->Name, true);
}

void PausePopup::OnLeftHanded() {
    _joystickPreferences->SetLeftHanded(!_joystickPreferences->LeftHanded());
    // The preferences and the live stick are separate objects, so the new value is pushed to the
    // stick at once.
    _joystickPreferences->ApplyTo(*_joystick);
    ShowSwitches();
}

void PausePopup::OnDeadZone() {
    _joystickPreferences->NextDeadZone();
    _joystickPreferences->ApplyTo(*_joystick);
    ShowSwitches();
}

// The null checks let this run after either construct step alone, or before both.
void PausePopup::ShowSwitches() const {
    if (_audio != nullptr) {
        ShowState(_views.Music, _audio->MusicActive());
        ShowState(_views.Sound, _audio->SoundsActive());
    }
    if (_vibrator != nullptr) {
        ShowState(_views.Vibration, _vibrator->VibratorActive());
    }
    if (_joystickPreferences != nullptr) {
        ShowState(_views.LeftHanded, _joystickPreferences->LeftHanded());
        if (_views.DeadZoneText != nullptr) {
            _views.DeadZoneText->SetText(_joystickPreferences->DeadZoneText());
        }
    }
}

} // namespace UI::Popups::Core
