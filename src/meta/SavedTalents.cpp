/*
 * Fills the talents model from the menu's save record when no menu service is there to do it.
 * LoadSavedTalents first gives the model its talents and their table values, then lets a
 * short-lived TalentsReader take the saved levels through a SaveSlot. The reader shares key, type
 * name and record format with TalentsService, so both understand the same entry.
 */
#include "meta/SavedTalents.h"

#include "meta/TalentsModel.h"
#include "meta/TalentsService.h"
#include "persistence/ISavable.h"
#include "persistence/SaveFileNames.h"
#include "persistence/SaveSlot.h"

namespace Services::Meta {
namespace {

// Stands in for the talent service in the menu's file, for reading only.
class TalentsReader final : public Persistence::IMetaSavable {
public:
    explicit TalentsReader(Models::TalentsModel& model) : _model(model) {}

    std::unique_ptr<Persistence::ISaveData> Serialize() const override {
        return std::make_unique<TalentsService::SaveData>(_model.TalentUpgrades());
    }
    void Deserialize(const Persistence::ISaveData& saveData) override {
        // A record of another type is passed over without a log, leaving levels, price and the
        // known flag as they were.
        if (const auto* record = dynamic_cast<const TalentsService::SaveData*>(&saveData)) {
            _model.DeserializeLevels(record->TalentUpgrades);
            _model.SetLevelsKnown();
            // DeserializeLevels leaves the price alone, so it is worked out again from the new
            // total.
            _model.SetUpgradeCost(TalentsService::CalculateUpgradeCost(_model.TotalUpgradesCount()));
        }
    }
    std::string_view SaveKey() const override { return TalentsService::SAVE_KEY; }
    std::string_view SaveDataType() const override { return TalentsService::SAVE_DATA_TYPE; }
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override {
        return TalentsService::ReadRecord(entry);
    }

private:
    Models::TalentsModel& _model;
};

} // namespace

void LoadSavedTalents(Models::TalentsModel& model, const Data::TalentsData& talents,
                      const std::string& metaPassword) {
    // Must come first: DeserializeLevels skips stats the model does not hold yet, so an empty
    // model would take no levels.
    TalentsService::FillTalentUpgradeValues(model, talents);
    if (model.LevelsKnown()) {
        return;
    }
    TalentsReader reader(model);
    const Persistence::SaveSlot slot({&reader}, metaPassword, std::string(Persistence::META_SAVE_NAME));
    slot.Read();
}

} // namespace Services::Meta
