/*
 * Keeps the talent levels and the upgrade price in memory, tells listeners about changes, and
 * turns the levels into a save record and back. Levels enter in two ways: Deserialize takes the
 * model's own record and may add entries, while DeserializeLevels copies from another map into
 * entries that already exist. Neither touches the price, so SetUpgradeCost has to follow.
 */
#include "meta/TalentsModel.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "meta/TalentsService.h"

namespace Models {

void TalentsModel::SetUpgradeCost(uint64_t cost) {
    _upgradeCost = cost;
    UpgradeCostChanged.Invoke();
}

void TalentsModel::SetLevelsKnown() {
    if (!_levelsKnown) {
        // Set before the event, so a handler that asks LevelsKnown gets true and a nested call
        // does not raise it again.
        _levelsKnown = true;
        LevelsBecameKnown.Invoke();
    }
}

int64_t TalentsModel::TotalUpgradesCount() const {
    int64_t total = 0;
    for (const auto& entry : _talentUpgrades) {
        total += entry.Value.Level;
    }
    return total;
}

void TalentsModel::IncreaseTalentLevel(Data::StatType stat) {
    // Sets the flag directly, so a purchase does not raise LevelsBecameKnown.
    _levelsKnown = true;
    Upgrade* upgrade = _talentUpgrades.Find(stat);
    if (upgrade == nullptr) {
        throw std::out_of_range("stat has no talent: " + std::to_string(static_cast<int32_t>(stat)));
    }
    // At the largest level the count stays put, as a signed increment would overflow;
    // TalentChanged is still raised.
    if (upgrade->Level < std::numeric_limits<int32_t>::max()) {
        ++upgrade->Level;
    }
    TalentChanged.Invoke(stat);
}

void TalentsModel::ForEachBonus(const Visitor& visit) const {
    for (const auto& [stat, upgrade] : _talentUpgrades) {
        // Modifier() at level 0 would still return the base value: with base 5 and 2 per level, an
        // unbought talent would add 5.
        if (upgrade.Level >= 1) {
            visit(stat, upgrade.Modifier());
        }
    }
}

void TalentsModel::DeserializeLevels(const Map& upgrades) {
    for (const auto& entry : upgrades) {
        // Find adds nothing, so stats without a talent in the model are dropped.
        if (Upgrade* upgrade = _talentUpgrades.Find(entry.Key)) {
            upgrade->Level = std::max(entry.Value.Level, 0);
        }
    }
}

void TalentsModel::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    nlohmann::ordered_json levels = nlohmann::ordered_json::object();
    for (const auto& entry : Levels) {
        levels[Data::ToString(entry.Key)] = entry.Value;
    }
    fields["Levels"] = std::move(levels);
}

std::unique_ptr<Persistence::ISaveData> TalentsModel::Serialize() const {
    auto record = std::make_unique<SaveData>();
    for (const auto& entry : _talentUpgrades) {
        record->Levels.Set(entry.Key, entry.Value.Level);
    }
    return record;
}

void TalentsModel::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved talent levels: the record is not the talents'; it is ignored");
        return;
    }
    // An empty record was written before any level was known: the menu's file still tells them.
    if (record->Levels.Empty()) {
        return;
    }
    for (const auto& entry : record->Levels) {
        // Adds the entry if the model has none yet; its base and per-level values stay 0 until
        // FillTalentUpgradeValues sets them.
        _talentUpgrades[entry.Key].Level = entry.Value;
    }
    // LevelsBecameKnown is not raised here, since these levels came from the model's own saved
    // record.
    _levelsKnown = true;
}

std::unique_ptr<Persistence::ISaveData> TalentsModel::ReadSaveData(const Persistence::EntryReader& entry) const {
    auto record = std::make_unique<SaveData>();
    const Persistence::EntryReader levels = entry.Object("Levels");
    // Walks the stats by number, so the enum values must run from 0 to STAT_TYPES_COUNT - 1
    // without gaps.
    for (int32_t value = 0; value < Data::STAT_TYPES_COUNT; ++value) {
        const auto stat = static_cast<Data::StatType>(value);
        const std::string name = Data::ToString(stat);
        if (levels.Has(name)) {
            record->Levels.Set(stat, Services::Meta::TalentsService::ReadLevel(levels, name));
        } else if (entry.Has("Levels") && !levels.Fields().empty()) {
            levels.LogMember(name, "is missing; it stays at level 0");
        }
    }
    // This pass only reports unknown names; the parsed stat is not used.
    for (const auto& item : levels.Fields().items()) {
        Data::StatType stat = Data::StatType::MaxHealth;
        if (!Data::TryParseStatType(item.key(), stat)) {
            levels.LogMember(item.key(), "is no stat; it is skipped");
        }
    }
    return record;
}

} // namespace Models
