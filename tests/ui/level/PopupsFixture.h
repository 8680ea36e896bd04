#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/CancellationTokenSource.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "ui/level/BaseStopTimePopup.h"
#include "ui/level/PopupsService.h"

namespace Tests::Popups {

// A stop-time popup that counts its refreshes and can be closed by the test.
class CountingPopup : public UI::Popups::Core::BaseStopTimePopup {
public:
    int Refreshes = 0;
    void CloseNow() { Close(); }

protected:
    void UpdateView() override { ++Refreshes; }
};

class FirstPopup : public CountingPopup {};
class SecondPopup : public CountingPopup {};

// A popup that leaves the clock alone.
class PlainPopup : public UI::Popups::Core::BasePopup {
public:
    void CloseNow() { Close(); }
};

// A live scene for popup objects, a popups service over them and a lifetime standing in for the level
// scope's. Frames advance the clocks, resume routines and run tweens, as the frame loop does.
class PopupsFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Popups", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Popups");
    }

    void TearDown() override {
        _lifetime.Cancel();
        if (_service != nullptr) {
            _service->Dispose();
        }
    }

    // A hidden popup object of class T under the popups' root, with a close button inside it.
    template <class T> T& AddPopup(const std::string& name) {
        engine::GameObject& object = _scene->CreateObject(name, &Root());
        object.SetActive(false);
        T& popup = object.AddComponent<T>();
        auto& button = object.CreateChild("Close").template AddComponent<engine::Button>();
        popup.SetCloseButton(&button);
        _popups.push_back(&popup);
        return popup;
    }

    // The service over every popup added so far; stop-time popups are constructed with it.
    UI::Popups::Core::PopupsService& StartService() {
        _service = std::make_unique<UI::Popups::Core::PopupsService>(_popups);
        for (UI::Popups::Core::IPopup* popup : _popups) {
            if (auto* stopTime = dynamic_cast<UI::Popups::Core::BaseStopTimePopup*>(popup)) {
                stopTime->Construct(*_service, _lifetime.Token());
            }
        }
        _service->Initialize();
        return *_service;
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Time::Advance(FRAME);
            engine::TaskScheduler::Update();
            engine::TweenManager::Update();
        }
    }

    // Frames until the time scale is back to 1, at most `limit`; the unscaled seconds that took, or a
    // negative number when it never came back.
    static float SecondsUntilTimeRuns(int limit = 120) {
        const double start = engine::Time::UnscaledTimeSinceStart();
        for (int i = 0; i < limit; ++i) {
            Frames(1);
            if (engine::Time::TimeScale() == 1.0f) {
                return static_cast<float>(engine::Time::UnscaledTimeSinceStart() - start);
            }
        }
        return -1.0f;
    }

    static bool IsShown(const UI::Popups::Core::BasePopup& popup) {
        return popup.GetGameObject().ActiveSelf();
    }

    engine::Transform& Root() {
        if (_root == nullptr) {
            _root = &_scene->CreateObject("PopupsRoot").GetTransform();
        }
        return *_root;
    }

    engine::Scene* _scene = nullptr;
    engine::Transform* _root = nullptr;
    std::vector<UI::Popups::Core::IPopup*> _popups;
    std::unique_ptr<UI::Popups::Core::PopupsService> _service;
    engine::CancellationTokenSource _lifetime;

private:
};

} // namespace Tests::Popups
