/*
 * Keeps the wallet's amounts in one map and moves them to and from the save record. Loading runs
 * in three steps: ReadSaveData builds a checked record, Deserialize copies it into the map
 * silently, and Initialize fills the gaps and announces the amounts. After that, Add and
 * TryToSpend change the map and report through RaiseChanged, which picks the event by currency.
 */
#include "meta/Currencies.h"

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"

namespace Data {
namespace {

constexpr uint64_t MAX_AMOUNT = std::numeric_limits<uint64_t>::max();

// Throws std::out_of_range for a value outside the enumeration.
void RequireCurrency(CurrencyType type) {
    // Called for its exception alone; the name is dropped.
    CurrencyTypeName(type);
}

} // namespace

void Currencies::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& entry : Currencies) {
        map[std::string(CurrencyTypeName(entry.Key))] = entry.Value;
    }
    fields["Currencies"] = std::move(map);
}

uint64_t Currencies::Get(CurrencyType type) const {
    RequireCurrency(type);
    const uint64_t* amount = _currencies.Find(type);
    return amount == nullptr ? 0 : *amount;
}

void Currencies::Add(CurrencyType type, uint64_t count) {
    RequireCurrency(type);
    if (count == 0) {
        return;
    }
    uint64_t& amount = _currencies[type];
    // Comparing with the room left avoids the overflow itself: at five below the maximum, adding
    // 10 exceeds the room of 5 and gives the maximum.
    amount = count > MAX_AMOUNT - amount ? MAX_AMOUNT : amount + count;
    RaiseChanged(type);
}

bool Currencies::TryToSpend(CurrencyType type, uint64_t count) {
    // Get also rejects a value outside the enumeration, so the map is not touched for one.
    if (Get(type) < count) {
        return false;
    }
    _currencies[type] -= count;
    RaiseChanged(type);
    return true;
}

void Currencies::Initialize() {
    // Emptiness, not a zero balance, marks a first run: a player who spent everything still has
    // entries and gets no second grant. A record refused by Deserialize also leads here.
    if (_currencies.Empty()) {
        _currencies.Clear();
        _currencies.Set(CurrencyType::Soft, START_SOFT);
        _currencies.Set(CurrencyType::Hard, START_HARD);
        _currencies.Set(CurrencyType::Energy, START_ENERGY);
    } else {
        for (const CurrencyType type : CURRENCY_TYPES) {
            _currencies.TryAdd(type, 0);
        }
    }
    // Raised after every gap is filled, so a listener to the Soft event can already read the final
    // Energy amount.
    for (const CurrencyType type : CURRENCY_TYPES) {
        RaiseChanged(type);
    }
}

void Currencies::AddSoft(uint64_t amount) {
    Add(CurrencyType::Soft, amount);
}

std::unique_ptr<Persistence::ISaveData> Currencies::Serialize() const {
    return std::make_unique<SaveData>(_currencies);
}

void Currencies::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved wallet: the record is not a wallet's; the wallet counts as empty");
        _currencies.Clear();
        return;
    }
    _currencies = record->Currencies;
}

std::unique_ptr<Persistence::ISaveData> Currencies::ReadSaveData(const Persistence::EntryReader& entry) const {
    auto record = std::make_unique<SaveData>();
    const Persistence::EntryReader map = entry.Object("Currencies");
    // The parsed object has lost the file's member order; value order is the order the game writes.
    for (const CurrencyType type : CURRENCY_TYPES) {
        const std::string name(CurrencyTypeName(type));
        // A missing currency is Initialize's to fill.
        if (!map.Has(name)) {
            // Reported only when the save has the map itself; otherwise its absence would be
            // logged once per currency.
            if (entry.Has("Currencies")) {
                map.LogMember(name, "is missing; it starts at 0");
            }
            continue;
        }
        const uint64_t* current = _currencies.Find(type);
        const uint64_t most = type == CurrencyType::Energy ? MAX_ENERGY_REACHABLE : MAX_AMOUNT;
        record->Currencies.Set(type, map.Amount(name, most, current == nullptr ? 0 : *current));
    }
    // The loop above looks up known names only, so a second pass over the saved names finds the
    // unknown ones. The parsed type is not used.
    for (const auto& item : map.Fields().items()) {
        CurrencyType type = CurrencyType::Soft;
        if (!TryParseCurrencyType(item.key(), type)) {
            map.LogMember(item.key(), "is no currency; it is skipped");
        }
    }
    return record;
}

engine::Event<uint64_t>& Currencies::ChangedEvent(CurrencyType type) {
    switch (type) {
    case CurrencyType::Soft:
        return SoftChanged;
    case CurrencyType::Hard:
        return HardChanged;
    case CurrencyType::Energy:
        return EnergyChanged;
    }
    throw std::out_of_range("type is not a CurrencyType: " + std::to_string(static_cast<int32_t>(type)));
}

void Currencies::RaiseChanged(CurrencyType type) {
    // Reads the stored amount back, so listeners receive the saturated total rather than the
    // requested change.
    ChangedEvent(type).Invoke(Get(type));
}

} // namespace Data
