/*
 * Tracks how many levels are finished and which one is picked, and publishes the pick to the
 * runtime model. Deserialize must run before Initialize, which counts a fresh win, limits the
 * count to the list and selects the first unfinished level. The finished count doubles as the
 * highest index the player may select, so the next and previous steps rely on that limit to stay
 * inside the list.
 */
#include "meta/LevelsService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "core/world/LevelRuntimeModel.h"
#include "data/LevelsData.h"
#include "engine/core/Log.h"
#include "persistence/SaveFields.h"

namespace Services::Meta {

LevelsService::LevelsService(const Data::LevelsData& levelsData, Models::LevelRuntimeModel& levelRuntimeModel)
    : _levelsData(levelsData), _levelRuntimeModel(levelRuntimeModel) {}

void LevelsService::SelectNextLevel() {
    if (CanSelectNextLevel()) {
        SetSelectedLevelIdx(_selectedLevelIdx + 1);
    }
}

void LevelsService::SelectPrevLevel() {
    if (CanSelectPrevLevel()) {
        SetSelectedLevelIdx(_selectedLevelIdx - 1);
    }
}

void LevelsService::Initialize() {
    if (_levelRuntimeModel.IsLevelFinished()) {
        // Cleared as it is consumed, so opening the menu again does not count the same win twice.
        _levelRuntimeModel.SetIsLevelFinished(false);
        IncrementFinishedLevelsCount();
    }
    const int32_t levelsCount = LevelsCount();
    if (levelsCount == 0) {
        engine::Log::Error("The level list is empty: no level can be selected");
        _finishedLevelsCount = 0;
        _selectedLevelIdx = 0;
        _levelRuntimeModel.SetSelectedLevel(nullptr);
        _levelRuntimeModel.SetLevelNumber(0);
        return;
    }
    // Once every level is finished the menu stays on the last one; the lowered count is what gets saved.
    _finishedLevelsCount = std::min(_finishedLevelsCount, levelsCount - 1);
    // The count serves directly as an index: with 5 levels, 2 finished selects index 2, the third
    // level, while 5 finished was lowered to 4, the last.
    SetSelectedLevelIdx(_finishedLevelsCount);
}

int32_t LevelsService::LevelsCount() const {
    const size_t count = _levelsData.Levels().size();
    // Capped before the cast, so a huge list cannot turn into a negative count.
    return static_cast<int32_t>(std::min<size_t>(count, std::numeric_limits<int32_t>::max()));
}

void LevelsService::SetSelectedLevelIdx(int32_t index) {
    _selectedLevelIdx = index;
    // The index must be within the list. The model receives a pointer into that list, not a copy,
    // so the list must stay in place while the pointer is used.
    _levelRuntimeModel.SetSelectedLevel(&_levelsData.Levels()[static_cast<size_t>(index)]);
    // Level numbers start at 1. Both model fields are set before the event, so listeners see the
    // new pick.
    _levelRuntimeModel.SetLevelNumber(index + 1);
    SelectedLevelChanged.Invoke();
}

// Only winning the first unfinished level advances the count; a replayed level changes nothing.
void LevelsService::IncrementFinishedLevelsCount() {
    const Data::LevelConfig* won = _levelRuntimeModel.SelectedLevel();
    // Runs before Initialize limits the count, so a saved count larger than the present list must
    // be stopped here before it is used as an index.
    if (won == nullptr || _finishedLevelsCount >= LevelsCount()) {
        return;
    }
    // With 2 finished, winning the level at index 2 makes it 3; winning the one at index 0 leaves
    // it at 2.
    if (_levelsData.Levels()[static_cast<size_t>(_finishedLevelsCount)].Name == won->Name) {
        ++_finishedLevelsCount;
        FinishedLevelsCountChanged.Invoke();
    }
}

void LevelsService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["FinishedLevelsCount"] = FinishedLevelsCount;
}

std::unique_ptr<Persistence::ISaveData> LevelsService::Serialize() const {
    return std::make_unique<SaveData>(_finishedLevelsCount);
}

void LevelsService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved levels: the record is not the levels'; it is ignored");
        return;
    }
    if (record->FinishedLevelsCount < 0) {
        engine::Log::Error("Saved finished levels count " + std::to_string(record->FinishedLevelsCount) +
                           " is negative; it is read as 0");
    }
    // Only the lower bound is applied here; the upper one depends on the level list and is left to
    // Initialize.
    _finishedLevelsCount = std::max(record->FinishedLevelsCount, 0);
}

std::unique_ptr<Persistence::ISaveData> LevelsService::ReadSaveData(const Persistence::EntryReader& entry) const {
    const int64_t count = entry.WholeNumber("FinishedLevelsCount", 0, std::numeric_limits<int32_t>::max(),
                                            _finishedLevelsCount);
    return std::make_unique<SaveData>(static_cast<int32_t>(count));
}

} // namespace Services::Meta
