#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "container/ScopeLifecycle.h"
#include "persistence/ISavable.h"

namespace Data {
class Currencies;
}

namespace Services::Meta {

// Owns the refill clock of the wallet's energy (menu scope): one unit per ENERGY_RESTORE_TIME of wall-clock
// time up to MAX_ENERGY, and after any time away all the units that fit in one catch-up on the next Tick.
class EnergyService : public container::ITickable, public Persistence::IMetaSavable {
public:
    static constexpr uint64_t MAX_ENERGY = 50;
    // What starting a level costs; the play button spends it.
    static constexpr uint64_t ENERGY_FOR_PLAY = 10;
    // Ticks of 100 ns per unit: six minutes.
    static constexpr int64_t ENERGY_RESTORE_TIME = 3'600'000'000;

    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(int64_t lastEnergyAddTime) : LastEnergyAddTime(lastEnergyAddTime) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        int64_t LastEnergyAddTime = 0;
    };

    // Stamps the refill clock with the present.
    explicit EnergyService(Data::Currencies& currencies);

    bool IsMaxEnergy() const;
    // Until the next unit; negative only before the catch-up of a frame has run. Saturates.
    int64_t TicksToNextEnergy() const;
    // Wall-clock ticks (Clock) at which the refill clock last started or advanced.
    int64_t LastEnergyAddTime() const { return _lastEnergyAddTime; }

    // Holds the clock at the present while at the cap; otherwise adds every unit whose full period has
    // passed, advancing the clock by whole periods so a partial one carries over.
    void Tick() override;

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // A stamp later than now, or further back than a refill from empty needs, is logged and clamped into
    // that range.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Services.Meta.EnergyService"; }
    std::string_view SaveDataType() const override { return "Services.Meta.EnergyService+SaveData, Game"; }
    // "LastEnergyAddTime" must be a whole number; one beyond 64 bits saturates.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    Data::Currencies& _currencies;
    int64_t _lastEnergyAddTime = 0;
};

} // namespace Services::Meta
