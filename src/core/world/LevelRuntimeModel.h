#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "persistence/ISavable.h"

namespace Data {
struct LevelConfig;
}

namespace Models {

// The level being played, carried from the menu to the level and back (application scope).
//
// A won level is also kept, until the menu has counted it, in the application's file: the same write that
// holds its reward, so a kill before the menu opens never keeps the reward without the win.
class LevelRuntimeModel final : public Persistence::IProjectSavable {
public:
    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(int32_t uncountedWin) : UncountedWin(uncountedWin) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        int32_t UncountedWin = 0;
    };

    // Raised whenever the uncounted win is set or cleared.
    engine::Event<> UncountedWinChanged;

    const Data::LevelConfig* SelectedLevel() const { return _selectedLevel; }
    void SetSelectedLevel(const Data::LevelConfig* level) { _selectedLevel = level; }
    bool IsLevelFinished() const { return _isLevelFinished; }
    void SetIsLevelFinished(bool finished) { _isLevelFinished = finished; }
    int LevelNumber() const { return _levelNumber; }
    void SetLevelNumber(int number) { _levelNumber = number; }

    // The number of the level won last whose win the menu has not counted yet (0: none).
    int32_t UncountedWin() const { return _uncountedWin; }
    void SetUncountedWin(int32_t levelNumber);

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Models.LevelRuntimeModel"; }
    std::string_view SaveDataType() const override { return "Models.LevelRuntimeModel+SaveData, Game"; }
    // "UncountedWin" must be a whole number from 0; a save without it has no uncounted win.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    const Data::LevelConfig* _selectedLevel = nullptr;
    bool _isLevelFinished = false;
    int _levelNumber = 0;
    int32_t _uncountedWin = 0;
};

} // namespace Models
