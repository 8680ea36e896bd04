/*
 * Turns hits and switch changes into device pulses, limited by the time of the last attempt. The
 * switch is held both here and in the engine's global haptics flag; the constructor and
 * SetVibratorActive keep the two in step. A loaded record goes through SetVibratorActive as well,
 * so a load that turns the switch on also asks for a pulse.
 */
#include "services/vibration/VibratorService.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/haptics/Haptics.h"

namespace Services::Core {
namespace {

void LogHapticsError(const char* what) {
    engine::Log::Error(std::string("Vibration failed: ") + what);
}

void Pulse(HapticType type) {
    switch (type) {
    case HapticType::MediumImpact:
        engine::Haptics::PulseMedium();
        return;
    }
    // A value cast from outside the enum ends here; Vibrate catches the exception and logs it.
    throw std::out_of_range("type is not a HapticType: " + std::to_string(static_cast<int>(type)));
}

} // namespace

void VibratorService::SaveData::WriteFields(nlohmann::ordered_json& fields) const {
    fields["VibratorActive"] = VibratorActive;
}

VibratorService::VibratorService() {
    // A previous level may have left the flag off while this service's switch starts on.
    engine::Haptics::SetEnabled(_vibratorActive);
}

bool VibratorService::IsSupported() {
    return engine::Haptics::IsSupported();
}

void VibratorService::SetVibratorActive(bool vibratorActive) {
    // Setting the same value again gives no confirming pulse.
    if (vibratorActive == _vibratorActive) {
        return;
    }
    _vibratorActive = vibratorActive;
    // The flag must be on before the pulse below, or that pulse would be silent.
    engine::Haptics::SetEnabled(vibratorActive);
    if (vibratorActive) {
        Vibrate(HapticType::MediumImpact);
    }
}

void VibratorService::Vibrate(HapticType type) noexcept {
    // An exception leaving a noexcept function ends the program, so device errors are caught here.
    try {
        if (!IsSupported()) {
            return;
        }
        const auto now = static_cast<float>(engine::Time::TimeSinceStart());
        // After an attempt at 1.0 s, a call at 1.1 is dropped and one at 1.3 goes through. The
        // last time starts at zero, so calls in the first 0.2 s are dropped too.
        if (_lastVibrateTime + VIBRATE_INTERVAL > now) {
            return;
        }
        // The attempt counts for the rate limit even when the device fails.
        _lastVibrateTime = now;
        Pulse(type);
    } catch (const std::exception& error) {
        LogHapticsError(error.what());
    } catch (...) {
        LogHapticsError("unknown error");
    }
}

std::unique_ptr<Persistence::ISaveData> VibratorService::Serialize() const {
    return std::make_unique<SaveData>(_vibratorActive);
}

void VibratorService::Deserialize(const Persistence::ISaveData& saveData) {
    const auto* record = dynamic_cast<const SaveData*>(&saveData);
    if (record == nullptr) {
        engine::Log::Error("Saved vibration switch: the record is not the vibrator's; the switch is kept");
        return;
    }
    SetVibratorActive(record->VibratorActive);
}

std::unique_ptr<Persistence::ISaveData>
VibratorService::ReadSaveData(const Persistence::EntryReader& entry) const {
    // The current switch is the fallback for an entry without the field.
    return std::make_unique<SaveData>(entry.Flag("VibratorActive", _vibratorActive));
}

} // namespace Services::Core
