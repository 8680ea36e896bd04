#pragma once

#include <string_view>

namespace Services::Core {

// The sounds of weapons: launches, blows, impacts. An id the sounds do not know plays nothing.
class IWeaponSounds {
public:
    virtual ~IWeaponSounds() = default;
    virtual void PlayWeaponSound(std::string_view clipId) = 0;

protected:
    IWeaponSounds() = default;
    IWeaponSounds(const IWeaponSounds&) = default;
    IWeaponSounds& operator=(const IWeaponSounds&) = default;
};

} // namespace Services::Core
