#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string_view>

#include "core/combat/IHitFeedback.h"
#include "persistence/ISavable.h"

namespace Services::Core {

// The haptic pulses the game asks for.
enum class HapticType {
    MediumImpact,
};

// Haptic feedback in a level and the player's vibration switch, kept in the level's save file. At most
// one pulse per VIBRATE_INTERVAL of game time, so a burst of hits reads as one.
class VibratorService : public Persistence::ICoreSavable, public IHitFeedback {
public:
    // Seconds of scaled game time.
    static constexpr float VIBRATE_INTERVAL = 0.2f;

    class SaveData : public Persistence::ISaveData {
    public:
        SaveData() = default;
        explicit SaveData(bool vibratorActive) : VibratorActive(vibratorActive) {}
        void WriteFields(nlohmann::ordered_json& fields) const override;

        bool VibratorActive = true;
    };

    // The switch starts on, and the haptics' global flag with it.
    VibratorService();

    // Whether the device can pulse at all.
    static bool IsSupported();

    bool VibratorActive() const { return _vibratorActive; }
    // A change reaches the haptics' global flag; turning the switch on confirms it with one pulse.
    void SetVibratorActive(bool vibratorActive);

    // One pulse unless unsupported or within VIBRATE_INTERVAL of the last attempt; a dropped call is not
    // queued. The switch is not tested here: while it is off the global flag keeps pulses silent.
    // Errors of the device are logged.
    void Vibrate(HapticType type) noexcept;
    // A medium pulse.
    void PlayerHit() override { Vibrate(HapticType::MediumImpact); }

    std::unique_ptr<Persistence::ISaveData> Serialize() const override;
    // Applies the saved switch through SetVibratorActive.
    void Deserialize(const Persistence::ISaveData& saveData) override;
    std::string_view SaveKey() const override { return "Services.Core.VibratorService"; }
    std::string_view SaveDataType() const override { return "Services.Core.VibratorService+SaveData, Game"; }
    // "VibratorActive" must be a boolean; without it the switch stays on.
    std::unique_ptr<Persistence::ISaveData> ReadSaveData(const Persistence::EntryReader& entry) const override;

private:
    float _lastVibrateTime = 0.0f;
    bool _vibratorActive = true;
};

} // namespace Services::Core
