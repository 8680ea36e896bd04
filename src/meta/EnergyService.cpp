#include "meta/EnergyService.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "meta/Currencies.h"
#include "persistence/SaveFields.h"

namespace Services::Meta {
namespace {

constexpr int64_t MIN_TICKS = std::numeric_limits<int64_t>::min();
constexpr int64_t MAX_TICKS = std::numeric_limits<int64_t>::max();

// A stamp this old already fits every unit from empty to the cap (a unit needs strictly more than one
// period), so an older one refills no more and only risks overflow.
constexpr int64_t OLDEST_STAMP_AGE =
    static_cast<int64_t>(EnergyService::MAX_ENERGY + 1) * EnergyService::ENERGY_RESTORE_TIME;

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_sub_overflow(a, b, &result)) {
        return b < 0 ? MAX_TICKS : MIN_TICKS;
    }
    return result;
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        return b < 0 ? MIN_TICKS : MAX_TICKS;
    }
    return result;
}

// The stamp is never later than now (a clock set back restarts the period instead of stalling refill
// for as long as it was set back) and never older than a full refill.
int64_t ClampStamp(int64_t stamp, int64_t now) {
    return std::clamp(stamp, SaturatingSub(now, OLDEST_STAMP_AGE), now);
}

static_assert(EnergyService::MAX_ENERGY == Data::Currencies::MAX_ENERGY_REACHABLE,
              "a saved energy above the refill cap is more than the game gives");

} // namespace

EnergyService::EnergyService(Data::Currencies& currencies)
    : _currencies(currencies), _lastEnergyAddTime(engine::Clock::NowTicks()) {}

bool EnergyService::IsMaxEnergy() const {
    return _currencies.Get(Data::CurrencyType::Energy) >= MAX_ENERGY;
}

int64_t EnergyService::TicksToNextEnergy() const {
    return SaturatingSub(SaturatingAdd(_lastEnergyAddTime, ENERGY_RESTORE_TIME), engine::Clock::NowTicks());
}

void EnergyService::Tick() {
    const int64_t now = engine::Clock::NowTicks();
    if (IsMaxEnergy()) {
        _lastEnergyAddTime = now;
        return;
    }
    _lastEnergyAddTime = ClampStamp(_lastEnergyAddTime, now);
    while (now - _lastEnergyAddTime > ENERGY_RESTORE_TIME) {
        _lastEnergyAddTime += ENERGY_RESTORE_TIME;
        _currencies.Add(Data::CurrencyType::Energy, 1);
        if (IsMaxEnergy()) {
            return;
        }
    }
}

void EnergyService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["LastEnergyAddTime"] = LastEnergyAddTime;
}

std::unique_ptr<Persistence::ISaveData> EnergyService::Serialize() const {
    return std::make_unique<SaveData>(_lastEnergyAddTime);
}

void EnergyService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved energy clock: the record is not the energy's; it is ignored");
        return;
    }
    const int64_t saved = record->LastEnergyAddTime;
    _lastEnergyAddTime = ClampStamp(saved, engine::Clock::NowTicks());
    if (_lastEnergyAddTime != saved) {
        engine::Log::Error("Saved energy clock " + std::to_string(saved) + " is " +
                           (saved > _lastEnergyAddTime ? "later than now" : "older than a full refill") +
                           "; it is read as " + std::to_string(_lastEnergyAddTime));
    }
}

std::unique_ptr<Persistence::ISaveData> EnergyService::ReadSaveData(const Persistence::EntryReader& entry) const {
    return std::make_unique<SaveData>(entry.TimeStamp("LastEnergyAddTime", _lastEnergyAddTime));
}

} // namespace Services::Meta
