/*
 * Drives the wave service through a level built in code and records what it asks of its
 * collaborators. A test calls Start with the wave durations, which builds the popups, the service
 * and the scope, and then moves time on with Frame or the helpers built on it. The service changes
 * the shared waves model, which tests read directly, while the wallet, menu loader, sounds and
 * analytics doubles write into one journal. Start has to come before any frame or popup helper,
 * because the scope and the popups do not exist until then.
 */
#pragma once

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "container/Scope.h"
#include "core/waves/IMetaLoader.h"
#include "core/waves/IRewardWallet.h"
#include "core/waves/IWaveSounds.h"
#include "core/waves/WavesRuntimeModel.h"
#include "core/waves/WavesService.h"
#include "core/world/EcsRuntimeModel.h"
#include "core/world/LevelRuntimeModel.h"
#include "data/LevelConfig.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/TaskScheduler.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/analytics/AnalyticsService.h"
#include "services/analytics/IAnalyticsRealization.h"
#include "ui/level/LevelPopupsOpener.h"
#include "ui/level/PopupsService.h"
#include "ui/level/VictoryPopup.h"
#include "ui/level/WaveFinishedPopup.h"

namespace Tests::Waves {

// What the level's end and the wave flow asked of their collaborators, in the order they asked.
struct Journal {
    // The doubles append to this one list, so a single comparison checks both what was asked and
    // the order across collaborators.
    std::vector<std::string> Entries;
    // Progress reports: seconds passed, with the wave and its clock when each came.
    struct Progress {
        int SecondsPassed;
        int WaveIndex;
        float WaveTime;
    };
    // Kept apart from Entries so that periodic reports do not disturb comparisons of the win
    // sequence.
    std::vector<Progress> ProgressReports;
};

// Writes the payment as text, such as "soft 1000". The suffix is added when the level is already
// marked finished at the moment of the call, so the text also shows whether payment came before or
// after the marking.
class JournalWallet : public Services::Core::IRewardWallet {
public:
    JournalWallet(Journal& journal, const Models::LevelRuntimeModel& level)
        : _journal(journal), _level(level) {}
    void AddSoft(uint64_t amount) override {
        _journal.Entries.push_back("soft " + std::to_string(amount) + Finished());
    }

private:
    std::string Finished() const { return _level.IsLevelFinished() ? " (level finished)" : ""; }
    Journal& _journal;
    const Models::LevelRuntimeModel& _level;
};

// Uses the same suffix as the wallet: "menu (level finished)" means that the level was marked
// before the menu was asked for.
class JournalMetaLoader : public Services::Core::IMetaLoader {
public:
    JournalMetaLoader(Journal& journal, const Models::LevelRuntimeModel& level)
        : _journal(journal), _level(level) {}
    void LoadMeta() override {
        _journal.Entries.push_back(std::string("menu") +
                                   (_level.IsLevelFinished() ? " (level finished)" : ""));
    }

private:
    Journal& _journal;
    const Models::LevelRuntimeModel& _level;
};

class JournalSounds : public Services::Core::IWaveSounds {
public:
    explicit JournalSounds(Journal& journal) : _journal(journal) {}
    void PlayStartNewWave() override { _journal.Entries.push_back("start new wave sound"); }
    void PlayWinLevel() override { _journal.Entries.push_back("win level sound"); }

private:
    Journal& _journal;
};

// Splits events by id: progress reports are stored with a snapshot of the wave model, and other
// events leave only their id in the journal.
class JournalAnalytics : public Services::Analytics::IAnalyticsRealization {
public:
    JournalAnalytics(Journal& journal, const Models::WavesRuntimeModel& waves)
        : _journal(journal), _waves(waves) {}
    void SendEvent(const std::string& id, const Services::Analytics::EventParameters& dic, bool) override {
        if (id == "level_part_finished") {
            // Expects the first parameter to hold the seconds as an int32_t; std::get throws on
            // another type. The wave index and clock are read here, during the call, because later
            // ticks change them.
            _journal.ProgressReports.push_back(
                {std::get<int32_t>(dic.at(0).second), _waves.CurrentWaveIndex, _waves.WaveTime});
            return;
        }
        _journal.Entries.push_back(id);
    }

private:
    Journal& _journal;
    // A reference, not a copy, so each report sees the model as it stands when the event is sent.
    const Models::WavesRuntimeModel& _waves;
};

// The waves of a level built in code, driven by the real service inside a scope that holds the popups
// service and the wave-cleared popup, as the level scope does. A frame advances the clock, ticks the
// scope, then resumes routines, in the frame loop's order. Enemies are registry entries only.
class WavesFixture : public ::testing::Test {
protected:
    static constexpr float FRAME = 1.0f / 60.0f;
    static constexpr uint64_t SOFT_REWARD = 1000;

    // The scene builder is empty because Start creates the popup objects itself. The level is
    // selected while it still has no waves, and Start later fills that same object.
    void SetUp() override {
        engine::SceneManager::RegisterBuilder("Waves", [](engine::Scene&) {});
        _scene = &engine::SceneManager::LoadScene("Waves");
        _level.Name = "Test level";
        _level.SoftReward = SOFT_REWARD;
        _levelRuntime.SetSelectedLevel(&_level);
    }

    // Ends the scope while the members it works with still exist: the opener is declared after the
    // scope, so it would otherwise be destroyed first. The pointer is null when a test never
    // called Start or has already reset the scope.
    void TearDown() override {
        if (_scope != nullptr) {
            _scope->Dispose();
        }
    }

    // Starts the level with waves of these durations.
    void Start(const std::vector<float>& durations) {
        for (const float duration : durations) {
            _level.Waves.push_back({duration, {}});
        }
        engine::GameObject& object = _scene->CreateObject("WaveFinishedPopup");
        // Hidden from the start, because the popup helpers read the object's active flag as "on
        // screen".
        object.SetActive(false);
        _popup = &object.AddComponent<UI::Popups::Core::WaveFinishedPopup>();
        _closeButton = &object.CreateChild("Button").AddComponent<engine::Button>();
        _buttonText = &_closeButton->GetGameObject().AddComponent<engine::Text>();
        _popup->SetCloseButton(_closeButton);
        _popup->SetNextWaveButtonText(_buttonText);
        engine::GameObject& victory = _scene->CreateObject("VictoryPopup");
        victory.SetActive(false);
        _victory = &victory.AddComponent<UI::Popups::Core::VictoryPopup>();
        _victoryButton = &victory.CreateChild("Button").AddComponent<engine::Button>();
        _victory->SetCloseButton(_victoryButton);

        _scope = std::make_unique<container::Scope>("level scope");
        auto popups = std::make_unique<UI::Popups::Core::PopupsService>(
            std::vector<UI::Popups::Core::IPopup*>{_popup, _victory});
        // The opener gets a reference to the service inside the unique_ptr. Moving that pointer
        // into the scope further down does not move the object, so the reference stays valid.
        _opener = std::make_unique<UI::Popups::Core::LevelPopupsOpener>(*popups);
        auto service = std::make_unique<Services::Core::WavesService>(_levelRuntime, _waves, _ecsModel,
                                                                      *_opener, _metaLoader, _wallet, _sounds,
                                                                      _analytics, _scope->Lifetime());
        // Taken before the move, which leaves the local unique_ptr empty. The same holds for the
        // popups service below.
        _service = service.get();
        _scope->Bind(std::move(service));
        _popup->Construct(*popups, _scope->Lifetime(), _waves, _levelRuntime);
        _victory->Construct(*popups, _scope->Lifetime(), _waves, _levelRuntime);
        _popups = popups.get();
        _scope->Bind(std::move(popups));
        // Comes last, once both services are bound and both popups are constructed.
        _scope->Initialize();
    }

    // Takes any step length, so one call can jump the clock by many seconds and still give a
    // single tick. The scope must exist.
    void Frame(float seconds = FRAME) {
        engine::Time::Advance(seconds);
        _scope->Tick();
        engine::TaskScheduler::Update();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Frame();
        }
    }

    // Frames until the state is `state`, at most `limit`; false when it never came.
    bool FramesUntil(Data::WaveState state, int limit = 100000) {
        // The state is checked before each frame, so no frame runs if it already holds. The
        // default limit of 100000 frames is about 1667 seconds at 60 frames a second.
        for (int i = 0; i < limit && _waves.WaveState != state; ++i) {
            Frame();
        }
        return _waves.WaveState == state;
    }

    bool WavePopupShown() const { return _popup->GetGameObject().ActiveSelf(); }
    bool VictoryShown() const { return _victory->GetGameObject().ActiveSelf(); }
    // The wave-cleared popup or, after the last wave, the victory screen.
    bool PopupShown() const { return WavePopupShown() || VictoryShown(); }

    // Frames until the wave-cleared popup or the victory screen is on screen, at most `limit`; false when it
    // never came.
    bool FramesUntilPopup(int limit = 600) {
        // Counts frames, not game time: 600 frames are ten seconds at normal speed, and they are
        // used up even while the time scale is zero.
        for (int i = 0; i < limit && !PopupShown(); ++i) {
            Frame();
        }
        return PopupShown();
    }

    // Fires the button's handler directly, without input. With no victory screen up it uses the
    // wave popup's button, whether or not that popup is shown.
    void ClosePopup() { (VictoryShown() ? _victoryButton : _closeButton)->OnClick.Invoke(); }

    // Through the current wave to its popup, with no enemy left, and closes it.
    void ClearWave() {
        // A failed ASSERT returns from this helper only; the failure is recorded, but the calling
        // test goes on.
        ASSERT_TRUE(FramesUntil(Data::WaveState::WaitForStartNextWave));
        ASSERT_TRUE(FramesUntilPopup());
        ClosePopup();
    }

    // The returned object is the key for removal: tests pass its address to RemoveUnit to take the
    // enemy off the field.
    engine::GameObject& AddEnemy() {
        engine::GameObject& enemy = _scene->CreateObject("Enemy");
        _ecsModel.AddEnemy({}, &enemy);
        return enemy;
    }

    engine::Scene* _scene = nullptr;
    Data::LevelConfig _level;
    Models::LevelRuntimeModel _levelRuntime;
    Models::WavesRuntimeModel _waves;
    Models::EcsRuntimeModel _ecsModel;
    // Declared before the doubles and the scope, so it outlives everything that writes to it.
    Journal _journal;
    JournalWallet _wallet{_journal, _levelRuntime};
    JournalMetaLoader _metaLoader{_journal, _levelRuntime};
    JournalSounds _sounds{_journal};
    JournalAnalytics _backEnd{_journal, _waves};
    Services::Analytics::AnalyticsService _analytics{_backEnd};
    // Owns the wave service and the popups service; the raw pointers to them below are valid only
    // as long as it holds them.
    std::unique_ptr<container::Scope> _scope;
    Services::Core::WavesService* _service = nullptr;
    UI::Popups::Core::PopupsService* _popups = nullptr;
    std::unique_ptr<UI::Popups::Core::LevelPopupsOpener> _opener;
    UI::Popups::Core::WaveFinishedPopup* _popup = nullptr;
    engine::Button* _closeButton = nullptr;
    engine::Text* _buttonText = nullptr;
    UI::Popups::Core::VictoryPopup* _victory = nullptr;
    engine::Button* _victoryButton = nullptr;

private:
};

} // namespace Tests::Waves
