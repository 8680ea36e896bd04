#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "container/ScopeLifecycle.h"
#include "core/waves/IMetaLoader.h"
#include "engine/core/Event.h"
#include "engine/tasks/CancellationToken.h"
#include "engine/tasks/Task.h"
#include "persistence/ISavable.h"

namespace engine {
class Scene;
}

namespace Data {
class LevelsData;
}

namespace Models {
class LevelRuntimeModel;
}

namespace Services {
class AudioService;
}

namespace Services::Meta {

class ILoadingScreen;

// Switches between the menu and a level: unloads what it loaded before and loads the new scenes behind
// the loading screen. The very first start goes straight into the first level.
class SceneLoadService final : public container::IInitializable,
                               public Persistence::IProjectSavable,
                               public Services::Core::IMetaLoader {
public:
    static constexpr std::string_view META_SCENE = "MetaScene";
    static constexpr std::string_view CORE_SCENE = "CoreScene";
    static constexpr std::string_view SAVE_KEY = "Services.Meta.SceneLoadService";
    static constexpr std::string_view SAVE_DATA_TYPE = "Services.Meta.SceneLoadService+SaveData, Game";
    // Seconds between the request and the unloading, while the loading screen fades in. Unscaled, so a
    // level left from its pause menu stays frozen meanwhile; every other caller runs at full speed.
    static constexpr float LOAD_DELAY = 1.0f;

    class SaveData final : public Persistence::ISaveData {
    public:
        explicit SaveData(bool isFirstStart) : IsFirstStart(isFirstStart) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        bool IsFirstStart;
    };

    // `loadingScreen` covers every change (without one, changes show no cover: logged); it must outlive
    // the service. `lifetime` ends the running load with the application. Without `startFlow` nothing
    // loads at the start: a caller that opens a level itself (tests, a run started straight into a
    // level) registers its scenes with RecordLoadedScene.
    SceneLoadService(Models::LevelRuntimeModel& levelRuntimeModel, const Data::LevelsData& levelsData,
                     AudioService& audioService, ILoadingScreen* loadingScreen,
                     engine::CancellationToken lifetime, bool startFlow = true);

    // Raised when the very first start goes to level 1 and the flag is cleared.
    engine::Event<> FirstStartEnded;

    // Opens the menu, or level 1 on the very first start.
    void Initialize() override;
    // A scene loaded by someone else that the next change must unload.
    void RecordLoadedScene(std::string name) { _activeScenes.push_back(std::move(name)); }

    // Both start a sequence and return at once; a request while one runs is ignored (logged).
    void LoadMeta() override;
    void LoadCore();

    bool IsLoading() const { return _loading; }
    // The scenes this service loaded and has not unloaded, in load order.
    const std::vector<std::string>& ActiveScenes() const { return _activeScenes; }

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return SAVE_KEY; }
    std::string_view SaveDataType() const override { return SAVE_DATA_TYPE; }
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    enum class Destination { Menu, Level };

    bool BeginLoad(const char* what);
    engine::Task<> LoadRoutine(Destination destination);
    engine::Task<> UnloadActiveScenes();
    engine::Task<> LoadScene(std::string name);

    Models::LevelRuntimeModel& _levelRuntimeModel;
    const Data::LevelsData& _levelsData;
    AudioService& _audioService;
    std::vector<std::string> _activeScenes;
    ILoadingScreen* _loadingScreen;
    bool _isFirstStart = true;
    bool _loading = false;
    engine::CancellationToken _lifetime;
    bool _startFlow;
};

} // namespace Services::Meta
