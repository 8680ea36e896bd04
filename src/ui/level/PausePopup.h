#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/IInstalledPopup.h"

namespace engine {
class Button;
class GameObject;
class Joystick;
class Text;
} // namespace engine

namespace Models {
class LevelRuntimeModel;
}

namespace Services {
class AudioService;
class JoystickPreferences;
} // namespace Services

namespace Services::Core {
class IMetaLoader;
class VibratorService;
} // namespace Services::Core

namespace Services::Analytics {
class AnalyticsService;
}

namespace UI::Popups::Core {

// The pause menu: music, sound and vibration switches, the joystick's hand and dead zone, and a way out
// of the level behind a confirmation.
// Leaving works once: the button turns itself off, so a second tap cannot start a second load.
class PausePopup : public BaseStopTimePopup, public IInstalledPopup {
public:
    IPopup& Popup() override { return *this; }
    // Constructs itself from the level scope's models, then binds itself there.
    void Install(container::Scope& levelScope, const PopupsService& popups) override;
    // A switch's button and the two visuals of its states.
    struct Switch {
        engine::Button* Button = nullptr;
        engine::GameObject* On = nullptr;
        engine::GameObject* Off = nullptr;
    };
    struct Views {
        Switch Music;
        Switch Sound;
        Switch Vibration;
        engine::Button* ShowExit = nullptr;
        engine::GameObject* ExitPopup = nullptr;
        engine::Button* Leave = nullptr;
        engine::Button* BackFromExit = nullptr;
        Switch LeftHanded;
        engine::Button* DeadZone = nullptr;
        engine::Text* DeadZoneText = nullptr;
    };

    // Set while building the scene.
    void SetViews(const Views& views) { _views = views; }
    const Views& GetViews() const { return _views; }
    // Wires the controls; the services must outlive the popup's object.
    void ConstructControls(Services::AudioService& audio, Services::Core::VibratorService& vibrator,
                           Services::Core::IMetaLoader& sceneLoad,
                           const Models::LevelRuntimeModel& levelRuntime,
                           Services::Analytics::AnalyticsService& analytics);
    // Wires the joystick's options; both must outlive the popup's object.
    void ConstructJoystickOptions(Services::JoystickPreferences& preferences, engine::Joystick& joystick);
    // Puts the keyboard and controller focus on the resume button, as soon as it can take it: for a popup
    // opened from the keyboard, whose next Enter should resume.
    void FocusResume() { _focusResume = true; }

protected:
    void OnDestroy() override;
    void OnDisable() override;
    void UpdateView() override;
    void Update() override;

private:
    void Wire(engine::Button* button, void (PausePopup::*handler)());
    void OnMusic();
    void OnSound();
    void OnVibration();
    void OnShowExit();
    void OnBackFromExit();
    void OnLeave();
    void OnLeftHanded();
    void OnDeadZone();
    void ShowSwitches() const;

    Views _views;
    Services::AudioService* _audio = nullptr;
    Services::Core::VibratorService* _vibrator = nullptr;
    Services::Core::IMetaLoader* _sceneLoad = nullptr;
    const Models::LevelRuntimeModel* _levelRuntime = nullptr;
    Services::Analytics::AnalyticsService* _analytics = nullptr;
    Services::JoystickPreferences* _joystickPreferences = nullptr;
    engine::Joystick* _joystick = nullptr;
    std::vector<std::pair<engine::Button*, engine::Event<>::Token>> _subscriptions;
    bool _left = false;
    bool _focusResume = false;
};

} // namespace UI::Popups::Core
