#pragma once

#include <array>
#include <string>
#include <string_view>

namespace engine {
class Joystick;
class PreferenceStore;
} // namespace engine

namespace Services {

// The on-screen joystick's dead zone and hand, kept in the preference store (not in the save files),
// written as soon as they change.
class JoystickPreferences {
public:
    static constexpr std::string_view DEAD_ZONE_KEY = "joystick.deadZone";
    static constexpr std::string_view LEFT_HANDED_KEY = "joystick.leftHanded";
    // Shares of the stick's range that the pause popup steps through; the first is the default, a
    // light touch that still ignores a resting thumb.
    static constexpr std::array<float, 3> DEAD_ZONES{0.1f, 0.2f, 0.3f};

    explicit JoystickPreferences(engine::PreferenceStore& store);

    // The stored dead zone, or the default when none is stored or it is outside [0, 1).
    float DeadZone() const;
    // Outside [0, 1) raises std::out_of_range.
    void SetDeadZone(float deadZone);
    // The next of DEAD_ZONES after the current one, back to the first after the last (or from a value
    // that is not one of them).
    void NextDeadZone();
    // "10%" for 0.1.
    std::string DeadZoneText() const;
    bool LeftHanded() const;
    void SetLeftHanded(bool leftHanded);

    void ApplyTo(engine::Joystick& joystick) const;

private:
    engine::PreferenceStore& _store;
};

} // namespace Services
