/*
 * Runs scene changes as one sequence at a time: cover, wait, unload, load, ambient sound, uncover.
 * LoadMeta and LoadCore both pass through BeginLoad, which claims the _loading flag, and then
 * start LoadRoutine with their destination. The list _activeScenes ties one change to the next:
 * LoadScene appends to it and UnloadActiveScenes empties it from the back. The first-start flag is
 * the one thing saved, and Initialize reads it, so a saved flag has to be restored before that
 * call.
 */
#include "meta/SceneLoadService.h"

#include <stdexcept>

#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/tasks/FrameWait.h"
#include "engine/tasks/Routine.h"
#include "meta/ILoadingScreen.h"
#include "services/audio/AudioService.h"

namespace Services::Meta {

void SceneLoadService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["IsFirstStart"] = IsFirstStart;
}

SceneLoadService::SceneLoadService(Models::LevelRuntimeModel& levelRuntimeModel,
                                   const Data::LevelsData& levelsData, AudioService& audioService,
                                   ILoadingScreen* loadingScreen, engine::CancellationToken lifetime,
                                   bool startFlow)
    : _levelRuntimeModel(levelRuntimeModel), _levelsData(levelsData), _audioService(audioService),
      _loadingScreen(loadingScreen), _lifetime(std::move(lifetime)), _startFlow(startFlow) {}

void SceneLoadService::Initialize() {
    if (_loadingScreen == nullptr) {
        engine::Log::Error("No loading screen: scene changes show no cover");
    }
    if (!_startFlow) {
        // No LoadRoutine runs on this path to hide the screen at its end, so it is hidden here.
        if (_loadingScreen != nullptr) {
            _loadingScreen->HideNow();
        }
        return;
    }
    if (!_isFirstStart) {
        LoadMeta();
        return;
    }
    const auto& levels = _levelsData.Levels();
    // Checked before front(), which is undefined on an empty vector, and before the model is
    // changed.
    if (levels.empty()) {
        throw std::logic_error("the level list is empty: there is no first level to start");
    }
    // The selection has to stand before LoadCore: LoadRoutine reads it after its delay and throws
    // if it is null.
    _levelRuntimeModel.SetSelectedLevel(&levels.front());
    _levelRuntimeModel.SetLevelNumber(1);
    LoadCore();
    // Cleared once the load is requested, not once it is finished, and before the event, so a
    // handler that saves already stores false.
    _isFirstStart = false;
    FirstStartEnded.Invoke();
}

void SceneLoadService::LoadMeta() {
    if (BeginLoad("menu")) {
        engine::StartRoutine(_lifetime, [this] { return LoadRoutine(Destination::Menu); });
    }
}

void SceneLoadService::LoadCore() {
    if (BeginLoad("level")) {
        engine::StartRoutine(_lifetime, [this] { return LoadRoutine(Destination::Level); });
    }
}

// Claims the single load slot and puts up the cover; false means the caller must not start a
// routine. LoadRoutine frees the slot in its last step, so after a failed sequence later requests
// stay refused.
bool SceneLoadService::BeginLoad(const char* what) {
    if (_loading) {
        engine::Log::Info(std::string("A scene change is running; the request for the ") + what +
                          " is ignored");
        return false;
    }
    _loading = true;
    if (_loadingScreen != nullptr) {
        _loadingScreen->Show();
    }
    return true;
}

// A failure ends the sequence (the routine logs it) with the loading screen left up, as a half-loaded
// game must not be played.
engine::Task<> SceneLoadService::LoadRoutine(Destination destination) {
    co_await engine::Delay(LOAD_DELAY, engine::DelayType::Unscaled);
    // The old scenes go before the selection is checked, so a missing level ends the sequence with
    // nothing loaded.
    co_await UnloadActiveScenes();
    if (destination == Destination::Level) {
        const Data::LevelConfig* level = _levelRuntimeModel.SelectedLevel();
        if (level == nullptr) {
            throw std::logic_error("no level is selected to load");
        }
        // The level's environment is loaded before the core scene, which puts the core scene at
        // the back of the list and so first in line for the next unload.
        co_await LoadScene(level->SceneName);
        co_await LoadScene(std::string(CORE_SCENE));
        _audioService.PlayCoreAmbient();
    } else {
        co_await LoadScene(std::string(META_SCENE));
        _audioService.PlayMetaAmbient();
    }
    if (_loadingScreen != nullptr) {
        _loadingScreen->Hide();
    }
    _loading = false;
}

// Last loaded first: the level's logic must never run a frame without the environment it stands in.
engine::Task<> SceneLoadService::UnloadActiveScenes() {
    while (!_activeScenes.empty()) {
        // Copied out because pop_back destroys the element while the name is still needed across
        // the wait. With a level scene and then CoreScene in the list, CoreScene is unloaded
        // first.
        const std::string name = _activeScenes.back();
        _activeScenes.pop_back();
        co_await engine::SceneManager::UnloadSceneAsync(name);
    }
}

// Takes the name by value so that the coroutine owns it while suspended. The name is recorded only
// after the load has completed, and the scene loaded last ends up as the active one.
engine::Task<> SceneLoadService::LoadScene(std::string name) {
    engine::Scene* scene = co_await engine::SceneManager::LoadSceneAsync(name);
    _activeScenes.push_back(std::move(name));
    engine::SceneManager::SetActiveScene(*scene);
}

std::unique_ptr<Persistence::ISaveData> SceneLoadService::Serialize() const {
    return std::make_unique<SaveData>(_isFirstStart);
}

void SceneLoadService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved first-start flag: the record is not the scene flow's; the flag is kept");
        return;
    }
    _isFirstStart = record->IsFirstStart;
}

std::unique_ptr<Persistence::ISaveData>
SceneLoadService::ReadSaveData(const Persistence::EntryReader& entry) const {
    return std::make_unique<SaveData>(entry.Flag("IsFirstStart", _isFirstStart));
}

} // namespace Services::Meta
