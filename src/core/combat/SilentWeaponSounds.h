#pragma once

#include <string>
#include <string_view>

#include "core/combat/IWeaponSounds.h"

namespace Services::Core {

// Plays nothing and counts what it was asked to play: for tests and benchmarks of the weapon systems alone.
class SilentWeaponSounds : public IWeaponSounds {
public:
    void PlayWeaponSound(std::string_view clipId) override {
        ++_plays;
        _lastClip = clipId;
    }

    int Plays() const { return _plays; }
    const std::string& LastClip() const { return _lastClip; }

private:
    int _plays = 0;
    std::string _lastClip;
};

} // namespace Services::Core
