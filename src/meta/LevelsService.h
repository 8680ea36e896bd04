#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "engine/core/Event.h"
#include "persistence/ISavable.h"

namespace Data {
class LevelsData;
}

namespace Models {
class LevelRuntimeModel;
}

namespace Services::Meta {

// The count of finished levels and the level picked in the menu (menu scope). Levels unlock in list order:
// any finished level can be replayed, and the first unfinished one played. The pick is published to the
// LevelRuntimeModel for the level scope.
class LevelsService : public container::IInitializable, public Persistence::IMetaSavable {
public:
    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(int32_t finishedLevelsCount) : FinishedLevelsCount(finishedLevelsCount) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        int32_t FinishedLevelsCount = 0;
    };

    // Both outlive the service (application scope).
    LevelsService(const Data::LevelsData& levelsData, Models::LevelRuntimeModel& levelRuntimeModel);

    // Raised after every selection.
    engine::Event<> SelectedLevelChanged;
    // Raised when a won level advances the finished count.
    engine::Event<> FinishedLevelsCountChanged;

    bool CanSelectNextLevel() const { return _selectedLevelIdx < _finishedLevelsCount; }
    bool CanSelectPrevLevel() const { return _selectedLevelIdx > 0; }
    // Each does nothing, and raises nothing, when its Can... is false.
    void SelectNextLevel();
    void SelectPrevLevel();

    // Also the index of the first unfinished level (of the last level once all are finished).
    int32_t FinishedLevelsCount() const { return _finishedLevelsCount; }
    int32_t SelectedLevelIdx() const { return _selectedLevelIdx; }

    // Each time the menu opens, after its save file was read: counts a level just won, then selects the
    // first unfinished level. With no levels at all nothing is selected.
    void Initialize() override;

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // A negative count is logged and read as 0.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Services.Meta.LevelsService"; }
    std::string_view SaveDataType() const override { return "Services.Meta.LevelsService+SaveData, Game"; }
    // "FinishedLevelsCount" must be a whole number; one beyond 32 bits saturates.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    int32_t LevelsCount() const;
    void SetSelectedLevelIdx(int32_t index);
    void IncrementFinishedLevelsCount();

    const Data::LevelsData& _levelsData;
    Models::LevelRuntimeModel& _levelRuntimeModel;
    int32_t _finishedLevelsCount = 0;
    int32_t _selectedLevelIdx = 0;
};

} // namespace Services::Meta
