/*
 * Carries one level number between memory and its save record. Serialize wraps it in a SaveData,
 * whose WriteFields puts it into JSON; ReadSaveData builds the same kind of record from a saved
 * entry, and Deserialize copies the number back.
 */
#include "core/world/LevelRuntimeModel.h"

#include <limits>

#include "engine/core/Log.h"
#include "persistence/SaveFields.h"

namespace Models {

// The number is stored before the event, so listeners read the new value; setting 3 over 3 raises
// nothing.
void LevelRuntimeModel::SetUncountedWin(int32_t levelNumber) {
    if (levelNumber != _uncountedWin) {
        _uncountedWin = levelNumber;
        UncountedWinChanged.Invoke();
    }
}

void LevelRuntimeModel::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["UncountedWin"] = UncountedWin;
}

std::unique_ptr<Persistence::ISaveData> LevelRuntimeModel::Serialize() const {
    return std::make_unique<SaveData>(_uncountedWin);
}

void LevelRuntimeModel::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved level win: the record is not the level's; it is ignored");
        return;
    }
    // Assigned directly, so loading does not raise UncountedWinChanged.
    _uncountedWin = record->UncountedWin;
}

std::unique_ptr<Persistence::ISaveData> LevelRuntimeModel::ReadSaveData(const Persistence::EntryReader& entry) const {
    const int64_t number =
        entry.WholeNumber("UncountedWin", 0, std::numeric_limits<int32_t>::max(), _uncountedWin);
    return std::make_unique<SaveData>(static_cast<int32_t>(number));
}

} // namespace Models
