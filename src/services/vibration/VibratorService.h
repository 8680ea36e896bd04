#pragma once

namespace Services::Core {

// The haptic pulses the game asks for.
enum class HapticType {
    MediumImpact,
};

// Stands in for the vibration service until it exists (level scope): pulses nothing, records what it was
// asked for. The device check, the switch and the rate limit come with the real service.
class VibratorService {
public:
    void Vibrate(HapticType type) {
        ++_vibrations;
        _lastType = type;
    }

    int Vibrations() const { return _vibrations; }
    HapticType LastType() const { return _lastType; }

private:
    int _vibrations = 0;
    HapticType _lastType = HapticType::MediumImpact;
};

} // namespace Services::Core
