/*
 * Reads and writes two joystick settings in a preference store. Nothing is cached here: each
 * getter asks the store, and each setter writes and flushes at once. The setters touch no
 * joystick; ApplyTo carries the current values over.
 */
#include "services/input/JoystickPreferences.h"

#include <cmath>
#include <stdexcept>

#include "engine/storage/PreferenceStore.h"
#include "engine/ui/Joystick.h"

namespace Services {
namespace {

// NaN fails both comparisons and so counts as unusable.
bool Usable(float deadZone) {
    return deadZone >= 0.0f && deadZone < 1.0f;
}

// The stored float went through JSON text; a tolerance finds it among the choices again.
constexpr float SAME_CHOICE = 1e-4f;

} // namespace

JoystickPreferences::JoystickPreferences(engine::PreferenceStore& store) : _store(store) {}

float JoystickPreferences::DeadZone() const {
    const float stored = _store.GetFloat(DEAD_ZONE_KEY, DEAD_ZONES[0]);
    return Usable(stored) ? stored : DEAD_ZONES[0];
}

void JoystickPreferences::SetDeadZone(float deadZone) {
    if (!Usable(deadZone)) {
        throw std::out_of_range("deadZone " + std::to_string(deadZone) + " is outside [0, 1)");
    }
    _store.SetFloat(DEAD_ZONE_KEY, deadZone);
    _store.Flush();
}

void JoystickPreferences::NextDeadZone() {
    const float current = DeadZone();
    // Stops before the last choice, which falls through to the reset below: 0.1 gives 0.2, 0.2
    // gives 0.3, and 0.3 or an unlisted 0.15 gives 0.1.
    for (size_t i = 0; i + 1 < DEAD_ZONES.size(); ++i) {
        if (std::fabs(DEAD_ZONES[i] - current) < SAME_CHOICE) {
            SetDeadZone(DEAD_ZONES[i + 1]);
            return;
        }
    }
    SetDeadZone(DEAD_ZONES[0]);
}

std::string JoystickPreferences::DeadZoneText() const {
    // Rounding keeps a product just under a whole number from showing one percent less.
    return std::to_string(static_cast<int>(std::lround(DeadZone() * 100.0f))) + "%";
}

bool JoystickPreferences::LeftHanded() const {
    return _store.GetInt(LEFT_HANDED_KEY, 0) != 0;
}

void JoystickPreferences::SetLeftHanded(bool leftHanded) {
    _store.SetInt(LEFT_HANDED_KEY, leftHanded ? 1 : 0);
    _store.Flush();
}

void JoystickPreferences::ApplyTo(engine::Joystick& joystick) const {
    joystick.SetDeadZone(DeadZone());
    joystick.SetLeftHanded(LeftHanded());
}

} // namespace Services
